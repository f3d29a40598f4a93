#include "inst_fixture.h"

#include <zqeeda/settings.h>
#include <zqekteda/project_files.h>

#include <cstdlib>
#include <sys/stat.h>

namespace insttest {

const std::string& projectsRoot() {
    static const std::string root = [] {
        char tmpl[] = "/tmp/zqinst.XXXXXX";
        const char* dir = mkdtemp(tmpl);
        std::string r = dir ? dir : "/tmp";
        mkdir((r + "/" + kProject).c_str(), 0755);
        zqeeda::setProjectsRoot(r.c_str());
        return r;
    }();
    return root;
}

std::string projectFile(const std::string& key) {
    projectsRoot();
    std::string path = zqekteda::projectFilePath(kProject, kStation, key);
    // Create the folders along the path.
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
    return path;
}

DataItemSpec item(const std::string& name, int16_t addr1, int16_t addr2) {
    DataItemSpec d;
    d.name = name;
    d.addr1 = addr1;
    d.addr2 = addr2;
    return d;
}

TerminalSpec terminal(const std::string& name, const std::string& dataItem) {
    TerminalSpec t;
    t.name = name;
    t.dataItem = dataItem;
    return t;
}

InstanceSpec instance(const std::string& name, uint16_t number, std::vector<DataItemSpec> items) {
    InstanceSpec s;
    s.name = name;
    s.number = number;
    s.dataItems = std::move(items);
    return s;
}

void StationTest::open(const std::vector<InstanceSpec>& instances) {
    projectsRoot();
    zqekteda::StationImageWriter w(kStation, kProject);
    for (const InstanceSpec& s : instances) w.add(s);
    m_image = w.build();
    Text project(kProject), station(kStation);
    ASSERT_EQ(IEdalInstOpenWithImage(project, station, m_image.data()), 0);
    m_open = true;
}

void StationTest::TearDown() {
    if (m_open) IEdalInstClose();
    m_open = false;
}

}  // namespace insttest
