// The pieces of a self-contained HTML page: escaping, tables, an SVG drawing
// inlined, and the page around them. Every text that comes from a project
// goes through escape() here, so the callers pass plain text.
#pragma once
#include <string>
#include <vector>

namespace zqtool::html {

// The text safe as element content and as a quoted attribute value
// (markup::htmlText).
std::string escape(const std::string& text);

// <tag attrs>escaped text</tag>; attrs are written as given.
std::string element(const std::string& tag, const std::string& text, const std::string& attrs = "");

struct Table {
    std::string cls;                                 // class of the table
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;      // plain text, escaped when written
};
std::string table(const Table& t);

// An SVG document as an element of the page: what precedes the <svg> root
// (XML declaration, DOCTYPE) and the comments are dropped. Empty when the
// text holds no <svg> element.
std::string inlineSvg(const std::string& svg);

// The whole page: head with the title and the inline style sheet, and the
// body as given. The page asks for nothing over the network.
std::string page(const std::string& title, const std::string& body);

}  // namespace zqtool::html
