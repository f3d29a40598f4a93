// Label conversion on any byte string, in a station that has an instance for
// each three-character prefix the conversion looks up.
#include <zqeeda/settings.h>
#include <zqekteda/station_image.h>
#include <zqektgen/check.h>
#include <zqektgen/frame.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Holds the image for the life of the process, because the open is given a bare pointer into it.
// The vector must not be resized or reassigned once the station is open.
std::vector<uint8_t>& stationImage() {
    static std::vector<uint8_t> image;
    return image;
}

void openStation() {
    char root[] = "/tmp/zqfuzzlabelXXXXXX";
    if (!mkdtemp(root)) std::abort();
    zqeeda::setProjectsRoot(root);
    const std::string dir = std::string(root) + "/FZPJT";
    mkdir(dir.c_str(), 0700);
    zqekteda::StationImageWriter writer("FCS0101", "FZPJT");
    const std::pair<const char*, uint16_t> instances[] = {
        {"%WW", 0x5050}, {"%WB", 0x5051}, {"%GS", 0x0300}, {"%RE", 0x0310}, {"%SW", 0x0320},
    };
    for (const auto& [name, number] : instances) {
        zqekteda::InstanceContents spec;
        spec.name = name;
        spec.number = number;
        writer.add(spec);
    }
    // Stored in the static vector before its data pointer is taken; a local vector would be gone
    // when this function returns.
    stationImage() = writer.build();
    char project[] = "FZPJT", station[] = "FCS0101";
    if (IEdalInstOpenWithImage(project, station, stationImage().data()) != 0) std::abort();
}

}  // namespace

// libFuzzer calls this once before the first input, so all inputs share one open station and the
// per-input function never opens or closes it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    openStation();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Exactly the input's bytes up to its first NUL, so that a read past the
    // label shows.
    const size_t len = strnlen(reinterpret_cast<const char*>(data), size);
    char* label = static_cast<char*>(std::malloc(len + 1));
    std::memcpy(label, data, len);
    label[len] = '\0';
    // Room for three characters and the NUL, in a heap block of its own so that a longer prefix
    // overruns it visibly under a memory checker.
    char* prefix = static_cast<char*>(std::malloc(4));
    unsigned short instNo = 0;
    int elemNo = 0, subNo = 0;
    const int rc = IEdalInstGetByElemNo(label, prefix, &instNo, &elemNo, &subNo);
    if (rc == 0) {
        if (std::strlen(prefix) < 2 || std::strlen(prefix) > 3) std::abort();
        // Only Z and Y labels have their element number held to a range: 0 and 1000000 both abort,
        // while 11101 passes. The label is examined only after a successful conversion.
        if ((label[1] == 'Z' || label[1] == 'Y') && (elemNo < 1 || elemNo > 999999)) std::abort();
    } else if (rc != -1) {
        std::abort();
    }
    std::free(prefix);
    std::free(label);
    return 0;
}
