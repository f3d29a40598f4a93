// A small open station for the label tests: one instance for each
// three-character prefix the conversion looks up.
#pragma once
#include <zqeeda/settings.h>
#include <zqekteda/station_image.h>
#include <zqektgen/frame.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace test {

// Gives a test an open station for the lifetime of one object: the constructor makes a temporary
// project directory, points the projects root at it, builds an image with six named instances and
// opens it, and the destructor undoes this. The root and the open station belong to the process,
// so two objects must not overlap. A failed directory or open call shows in isOpen(), which a test
// has to ask first.
constexpr unsigned short kInstWW = 0x5050;
constexpr unsigned short kInstWB = 0x5051;
constexpr unsigned short kInstGS = 0x0300;
constexpr unsigned short kInstRE = 0x0310;
constexpr unsigned short kInstSW = 0x0320;
constexpr unsigned short kInstM3 = 0x0330;

class LabelStation {
public:
    LabelStation() {
        char dir[] = "/tmp/zqlabelXXXXXX";
        if (!mkdtemp(dir)) return;
        m_root = dir;
        std::system(("mkdir -p '" + m_root + "/LBLPJT/FCS/FCS0101'").c_str());
        zqeeda::setProjectsRoot(m_root.c_str());
        zqekteda::StationImageWriter writer("FCS0101", "LBLPJT");
        const std::pair<const char*, unsigned short> instances[] = {
            {"%WW", kInstWW}, {"%WB", kInstWB}, {"%GS", kInstGS},
            {"%RE", kInstRE}, {"%SW", kInstSW}, {"%M3", kInstM3},
        };
        for (const auto& [name, number] : instances) {
            zqekteda::InstanceSpec spec;
            spec.name = name;
            spec.number = number;
            writer.add(spec);
        }
        // A member, so the bytes given to the open call last as long as the station.
        m_image = writer.build();
        char project[] = "LBLPJT", station[] = "FCS0101";
        m_open = IEdalInstOpenWithImage(project, station, m_image.data()) == 0;
    }
    ~LabelStation() {
        // Closes the station before its root is reset and its directory removed; this also runs
        // when opening failed.
        IEdalInstClose();
        zqeeda::setProjectsRoot(nullptr);
        if (!m_root.empty()) std::system(("rm -rf '" + m_root + "'").c_str());
    }
    LabelStation(const LabelStation&) = delete;
    LabelStation& operator=(const LabelStation&) = delete;

    bool isOpen() const { return m_open; }

private:
    std::string m_root;
    std::vector<uint8_t> m_image;
    bool m_open = false;
};

}  // namespace test
