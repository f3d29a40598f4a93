// The pieces of a self-contained HTML page, shared by every page the program
// writes: escaping, anchors and links, tables, the table of contents, the
// drawing inset, the filter and the page around them with its style sheet
// and security policy. Every text that comes from a project goes through
// escape() here, so the callers pass plain text.
#pragma once
#include <string>
#include <vector>

namespace zqtool::html {

// The text safe as element content and as a quoted attribute value
// (markup::htmlText).
std::string escape(const std::string& text);

// <tag attrs>escaped text</tag>; attrs are written as given.
std::string element(const std::string& tag, const std::string& text, const std::string& attrs = "");

// ` name="escaped value"`, to build attrs with.
std::string attribute(const std::string& name, const std::string& value);

// The id of the thing `name` of a kind ("b" block, "c" connection, ...):
// the same name always gives the same id, which every link may use as is.
std::string anchorId(const std::string& kind, const std::string& name);

// <a href="#id">escaped text</a>.
std::string link(const std::string& id, const std::string& text);

// A cell is plain text, a link to an id of the page when href is set, or
// markup the caller built from these pieces when isHtml is set.
struct Cell {
    std::string text, href;
    bool isHtml = false;
    Cell(std::string t) : text(std::move(t)) {}  // NOLINT: plain text reads as a cell
    Cell(const char* t) : text(t) {}             // NOLINT
    Cell(std::string t, std::string h) : text(std::move(t)), href(std::move(h)) {}
    static Cell markup(std::string h) {
        Cell c{std::move(h)};
        c.isHtml = true;
        return c;
    }
};

// A row may carry an id (an anchor of its own), the words the filter
// matches it by (rows without words are never hidden) and a class.
struct Row {
    std::vector<Cell> cells;
    std::string id, filter, cls;
    Row(std::initializer_list<Cell> c) : cells(c) {}
    Row(std::vector<Cell> c, std::string i = "", std::string f = "")
        : cells(std::move(c)), id(std::move(i)), filter(std::move(f)) {}
};

struct Table {
    std::string cls;  // class of the table
    std::vector<std::string> headers;
    std::vector<Row> rows;
};
std::string table(const Table& t);

// The attributes that make an element (a section, a list item) one the
// filter shows or hides by these words.
std::string filterAttributes(const std::string& words);

// A nested list of links to the page's sections.
struct TocEntry {
    std::string id, text;
    std::vector<TocEntry> children;
};
std::string toc(const std::vector<TocEntry>& entries);

// The page's heading and its one-line summary.
std::string pageHeader(const std::string& heading, const std::string& summary);

// An SVG document as an element of the page: what precedes the <svg> root
// (XML declaration, DOCTYPE) and the comments are dropped. Empty when the
// text holds no <svg> element.
std::string inlineSvg(const std::string& svg);

// A drawing with its caption, inline, under an id of its own.
std::string drawingInset(const std::string& id, const std::string& caption, const std::string& svg);

// The filter box. It works through the page's one script and stays hidden
// where scripts do not run, so such a page simply lists everything. The
// page's address may preset it: PAGE.html?filter=WORDS.
std::string filterBox(const std::string& placeholder);

// The security policy of the page: nothing is fetched; a script runs only
// when its hash is named here.
std::string securityPolicy();

// The whole page: head with the title, policy and style sheet (screen and
// print), the body as given, and the filter's script.
std::string page(const std::string& title, const std::string& body);

}  // namespace zqtool::html
