// The kept tuning data of a station (zqekteda/tuning_data.h) as the program
// makes and changes it: started from the items' initial values, changed by
// tuning sets applied through the library's tuning-data setter.
#pragma once
#include <zqekteda/tuning_data.h>

#include <string>
#include <vector>

namespace zqtool {

// The data the open station starts from: for each instance one area per
// address part 1 of its data items, long enough for each item's every
// element, holding the items' initial values (scale-derived ones too).
zqekteda::TuningData initialTuningData(const std::string& station);

// A set of a tuning-data list text: the record the library's list would take
// for its name (field 1 not empty, field 5 the name), its instance (field 7)
// and parameter text (field 8).
struct TuningSetRecord {
    std::string name, instance, values;
};
// False when the list has no record of that name.
bool findTuningSet(const std::string& listText, const std::string& setName, TuningSetRecord* out);

// A value of a set that cannot be kept: its item text and why.
struct ValueFault {
    std::string item, why;
};

// Applies the set to its instance's areas of data, the station it belongs
// to open: every value is resolved and converted first, and when any does
// not convert (or lies outside the kept areas) the faults come back and data
// is left as it was. Otherwise the library's setter stores the values.
// listText is the list the set comes from (the library keeps the first list
// it is given for the process: a caller applying several sets gives all
// of them in one text).
std::vector<ValueFault> applyTuningSet(const std::string& listText, const TuningSetRecord& set,
                                       zqekteda::TuningData& data);

// The kept value of each data item of an instance of the open station, by
// item name: the first element's value as text ("-" for a type the library
// does not convert); empty when the data holds no such instance.
struct KeptValue {
    std::string item, value;
    unsigned addr1 = 0, addr2 = 0;
    int type = 0;
    std::vector<uint8_t> bytes;  // the value's bytes; empty when the data holds none
};
std::vector<KeptValue> keptValues(zqekteda::TuningData& data, const std::string& instance);
// The kept bytes of size bytes at (addr1, addr2) of the instance; empty
// when the data holds none there.
std::vector<uint8_t> keptBytesAt(zqekteda::TuningData& data, const std::string& instance,
                                 unsigned addr1, unsigned addr2, size_t size);
// The same of an instance found once (zqekteda::findTuningInstance), for a
// caller reading every item of many instances.
std::vector<uint8_t> keptBytesAt(const zqekteda::TuningInstance& inst, unsigned addr1,
                                 unsigned addr2, size_t size);

}  // namespace zqtool
