#include "htmlreport/html.h"

#include "markup/escape.h"

namespace zqtool::html {

namespace {

// Small and print-friendly; the drawing shrinks to the page width.
const char kStyle[] = R"(
body { font-family: sans-serif; margin: 1.5em; color: #111827; background: #ffffff; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; }
h2 { font-size: 1.2em; margin-top: 1.6em; border-bottom: 1px solid #d1d5db; }
h3 { font-size: 1.05em; margin: 1.2em 0 0.3em; }
h4 { font-size: 0.95em; margin: 0.8em 0 0.2em; color: #374151; }
table { border-collapse: collapse; margin: 0.3em 0 0.8em; font-size: 0.9em; }
th, td { border: 1px solid #d1d5db; padding: 0.2em 0.6em; text-align: left; }
th { background: #f3f4f6; }
tbody tr:nth-child(even) { background: #f9fafb; }
.none, .note { color: #6b7280; font-style: italic; }
.drawing svg { max-width: 100%; height: auto; }
)";

void dropComments(std::string& text) {
    for (size_t at = text.find("<!--"); at != std::string::npos; at = text.find("<!--", at)) {
        const size_t end = text.find("-->", at + 4);
        text.erase(at, end == std::string::npos ? std::string::npos : end + 3 - at);
    }
}

}  // namespace

std::string escape(const std::string& text) { return markup::htmlText(text); }

std::string element(const std::string& tag, const std::string& text, const std::string& attrs) {
    return "<" + tag + (attrs.empty() ? "" : " " + attrs) + ">" + escape(text) + "</" + tag + ">";
}

std::string table(const Table& t) {
    std::string out = "<table class=\"" + escape(t.cls) + "\">\n<thead><tr>";
    for (const std::string& h : t.headers) out += element("th", h);
    out += "</tr></thead>\n<tbody>\n";
    for (const std::vector<std::string>& row : t.rows) {
        out += "<tr>";
        for (const std::string& cell : row) out += element("td", cell);
        out += "</tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

std::string inlineSvg(const std::string& svg) {
    size_t root = svg.find("<svg");
    while (root != std::string::npos && root + 4 < svg.size() &&
           std::string(" \t\r\n>").find(svg[root + 4]) == std::string::npos)
        root = svg.find("<svg", root + 4);
    if (root == std::string::npos || root + 4 >= svg.size()) return "";
    std::string out = svg.substr(root);
    dropComments(out);
    return out;
}

std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n" +
           element("title", title) + "\n<style>" + kStyle + "</style>\n</head>\n<body>\n" + body +
           "</body>\n</html>\n";
}

}  // namespace zqtool::html
