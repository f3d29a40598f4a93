// Every text of a project that reaches a drawing or a page is escaped here,
// for the output it lands in: HTML and SVG text, identifiers, and Graphviz
// labels. Names, labels and comments come from outside and may hold any
// bytes; what leaves these functions is valid UTF-8 without a control
// character and means, in its output, exactly the text that came in.
#pragma once
#include <string>
#include <string_view>

namespace zqtool::markup {

// The text as it may be shown: invalid UTF-8 and non-characters become
// U+FFFD, control characters their visible pictures (U+2400.., U+2421 for
// DEL; C1 controls U+FFFD). Everything else is kept.
std::string shownText(std::string_view text);

// shownText, safe as HTML or XML element content and as a quoted attribute.
std::string htmlText(std::string_view text);

// A name as an identifier that every output takes as it stands: letters,
// digits and "_%.-" are kept, any other byte is written ~HH. Distinct
// names give distinct identifiers. Used for Graphviz node names, SVG and
// HTML ids and fragment links.
std::string idPart(std::string_view text);

// shownText as the value of a Graphviz label: nothing in it is read as an
// escape (\N, \G, \l), an entity (&amp;) or a line break.
std::string dotLabel(std::string_view text);

// dotLabel for one field of a record label: the record syntax characters
// are escaped as well.
std::string dotRecordField(std::string_view text);

// shownText as the text of a Graphviz HTML-like label (a legend's cells).
std::string dotHtmlText(std::string_view text);

// Graphviz's output (DOT source or SVG) with the stand-in that dotLabel puts
// for '&' written as &amp;. Every drawing passes through it once.
std::string graphvizOutput(std::string text);

}  // namespace zqtool::markup
