// The sheet reader: the file is cut into lines here (a record never spans
// lines, so one stray quote cannot swallow the rows after it), libcsv reads
// the quoting of each line strictly, and the columns are mapped to request
// fields.
#include "bulk/sheet.h"

#include "quote.h"
#include "requestbounds.h"

#include <csv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zqtool::bulk {

namespace {

enum Column { kType, kOwn, kOwnItem, kTarget, kDirection, kRequestKind, kColumns };
const char* const kColumnNames[kColumns] = {"type",   "own",       "own_item",
                                            "target", "direction", "request_kind"};
constexpr int kRequired = kDirection;  // the columns before it must be there

std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The fields of one line, read with strict quoting; false with *why when
// a quote stands inside a field, text follows a closing quote or a quoted
// field stays open at the line's end.
class LineFields {
public:
    LineFields() { csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI); }
    ~LineFields() { csv_free(&parser_); }
    LineFields(const LineFields&) = delete;
    LineFields& operator=(const LineFields&) = delete;

    bool read(const std::string& line, std::vector<std::string>* fields, std::string* why) {
        fields->clear();
        fields_ = fields;
        if (csv_parse(&parser_, line.data(), line.size(), onField, nullptr, this) != line.size()) {
            *why = "a quote inside a field, or text after a field's closing quote";
            reset();
            return false;
        }
        if (csv_fini(&parser_, onField, nullptr, this) != 0) {
            *why = "a quoted field that is not closed on its line";
            reset();
            return false;
        }
        return true;
    }

private:
    static void onField(void* data, size_t size, void* self) {
        static_cast<LineFields*>(self)->fields_->emplace_back(static_cast<const char*>(data), size);
    }
    void reset() {
        csv_free(&parser_);
        csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
    }

    csv_parser parser_;
    std::vector<std::string>* fields_ = nullptr;
};

// The place of each column in the records; false with *why when the header
// names an unknown or repeated column or lacks a required one.
bool mapHeader(const std::vector<std::string>& header, int (&place)[kColumns], std::string* why) {
    std::fill(std::begin(place), std::end(place), -1);
    for (size_t i = 0; i < header.size(); ++i) {
        const std::string name = lower(trimmed(header[i]));
        const auto* it = std::find_if(std::begin(kColumnNames), std::end(kColumnNames),
                                      [&](const char* n) { return name == n; });
        if (it == std::end(kColumnNames)) {
            *why = "unknown column " + quoteInput(header[i]) + " in the header";
            return false;
        }
        int& p = place[it - std::begin(kColumnNames)];
        if (p >= 0) {
            *why = "column " + quoteInput(name) + " named twice in the header";
            return false;
        }
        p = static_cast<int>(i);
    }
    for (int c = 0; c < kRequired; ++c) {
        if (place[c] < 0) {
            *why = std::string("the header lacks the column '") + kColumnNames[c] + "'";
            return false;
        }
    }
    return true;
}

// Why the line cannot be a row before its fields are read, or empty.
std::string lineFault(const std::string& line, bool cut) {
    if (cut) return "longer than " + std::to_string(kSheetLineLimit) + " bytes";
    if (line.find('\0') != std::string::npos) return "a NUL byte";
    if (!isValidUtf8(line)) return "text that is no valid UTF-8";
    return {};
}

// The request of a line whose fields were read.
SheetRow requestRow(const std::vector<std::string>& f, const int (&place)[kColumns], size_t width) {
    SheetRow row;
    if (f.size() != width) {
        row.fault =
            std::to_string(f.size()) + " fields where the header names " + std::to_string(width);
        return row;
    }
    auto field = [&](Column c) {
        return place[c] >= 0 ? trimmed(f[static_cast<size_t>(place[c])]) : std::string();
    };
    row.type = field(kType);
    row.own = field(kOwn);
    row.ownItem = field(kOwnItem);
    row.target = field(kTarget);
    row.hasDir = place[kDirection] >= 0 && !field(kDirection).empty();
    row.dir = field(kDirection);
    const std::string kind = field(kRequestKind);
    if (!kind.empty()) {
        char* end = nullptr;
        errno = 0;
        long v = std::strtol(kind.c_str(), &end, 10);
        if (*end || errno || v < 0 || v > 1000000) {
            row.fault = "request_kind " + quoteInput(kind) + " is not a number from 0 to 1000000";
            return row;
        }
        row.reqKind = static_cast<int>(v);
    }
    if (row.type.empty())
        row.fault = "no connection type";
    else
        row.fault = requestFault(row.type, row.own, row.ownItem, row.target);
    return row;
}

// The lines of a file, each with its number, cut at LF, CR LF or CR; a
// line is kept up to kSheetLineLimit bytes and marked when it was longer.
class LineSplitter {
public:
    explicit LineSplitter(int fd) : fd_(fd) {}

    // The next line; false at the end of the file or on a fault (*why).
    bool next(std::string* line, bool* cut, std::string* why) {
        line->clear();
        *cut = false;
        bool any = false;
        for (;;) {
            if (at_ == size_ && !fill(why)) break;
            if (skipLf_) {  // the LF of a CR LF that a read cut in two
                skipLf_ = false;
                if (buf_[at_] == '\n') {
                    ++at_;
                    continue;
                }
            }
            any = true;
            const char* begin = buf_ + at_;
            const char* limit = buf_ + size_;
            const char* end = static_cast<const char*>(
                std::memchr(begin, '\n', static_cast<size_t>(limit - begin)));
            const char* cr = static_cast<const char*>(
                std::memchr(begin, '\r', static_cast<size_t>((end ? end : limit) - begin)));
            if (cr) end = cr;
            append(line, cut, begin, end ? end : limit);
            if (!end) {
                at_ = size_;
                continue;
            }
            at_ = static_cast<size_t>(end - buf_) + 1;
            skipLf_ = *end == '\r';
            ++number_;
            return true;
        }
        if (!why->empty() || !any) return false;
        ++number_;
        return true;
    }
    // The number of the line last returned; after the end, of lines read.
    int number() const { return number_; }

private:
    bool fill(std::string* why) {
        why->clear();
        for (;;) {
            const ssize_t got = ::read(fd_, buf_, sizeof buf_);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                *why = std::string("cannot be read: ") + std::strerror(errno);
                return false;
            }
            at_ = 0;
            size_ = static_cast<size_t>(got);
            total_ += size_;
            if (total_ > kSheetByteLimit) {
                *why = "is larger than " + std::to_string(kSheetByteLimit >> 20) + " MiB";
                size_ = 0;
                return false;
            }
            return size_ > 0;
        }
    }
    void append(std::string* line, bool* cut, const char* begin, const char* end) {
        const size_t room = kSheetLineLimit - std::min(line->size(), kSheetLineLimit);
        const size_t n = static_cast<size_t>(end - begin);
        line->append(begin, std::min(n, room));
        if (n > room) *cut = true;
    }

    int fd_;
    char buf_[1 << 16];
    size_t at_ = 0, size_ = 0, total_ = 0;
    bool skipLf_ = false;
    int number_ = 0;
};

// The descriptor of a sheet: a regular file or a pipe.
int openSheet(const std::string& path, const std::string& name, std::string* why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *why = "cannot read the sheet " + quoteInput(name) + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 ||
        !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
        *why = "the sheet " + quoteInput(name) + " is not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

// The header of a sheet whose first line was read: its byte-order mark
// passed over, a UTF-16 one refused.
bool headerText(std::string* line, std::string* why) {
    if (line->compare(0, 3, "\xEF\xBB\xBF") == 0) {
        line->erase(0, 3);
        return true;
    }
    if (line->compare(0, 2, "\xFF\xFE") == 0 || line->compare(0, 2, "\xFE\xFF") == 0) {
        *why = "is UTF-16 text (it begins with a byte-order mark): save it as UTF-8";
        return false;
    }
    return true;
}

bool readRows(LineSplitter& lines, Sheet* sheet, std::string* why) {
    std::string line;
    bool cut = false;
    LineFields reader;
    std::vector<std::string> fields;
    int place[kColumns];
    size_t width = 0;
    bool header = false;
    while (lines.next(&line, &cut, why)) {
        if (line.empty() && !cut) {
            ++sheet->blankLines;
            continue;
        }
        if (!header) {
            std::string fault;
            if (!headerText(&line, why)) return false;
            if (!(fault = lineFault(line, cut)).empty() || !reader.read(line, &fields, &fault)) {
                *why = "line " + std::to_string(lines.number()) + ": the header holds " + fault;
                return false;
            }
            if (!mapHeader(fields, place, why)) return false;
            width = fields.size();
            header = true;
            continue;
        }
        SheetRow row;
        std::string fault = lineFault(line, cut);
        if (fault.empty() && reader.read(line, &fields, &fault))
            row = requestRow(fields, place, width);
        else
            row.fault = fault;
        row.line = lines.number();
        if (!row.fault.empty()) row.text = line;
        sheet->rows.push_back(std::move(row));
    }
    if (!why->empty()) return false;
    if (!header) {
        *why = "has no header row";
        return false;
    }
    return true;
}

}  // namespace

bool readSheet(const std::string& path, Sheet* sheet, std::string* why,
               const std::string& shownAs) {
    const std::string& name = shownAs.empty() ? path : shownAs;
    const int fd = openSheet(path, name, why);
    if (fd < 0) return false;
    *sheet = Sheet{};
    LineSplitter lines(fd);
    why->clear();
    const bool read = readRows(lines, sheet, why);
    ::close(fd);
    sheet->lines = lines.number();
    if (!read) *why = "the sheet " + quoteInput(name) + " " + *why;
    return read;
}

}  // namespace zqtool::bulk
