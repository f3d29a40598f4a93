/*
 * Builds HTML as plain strings, from single elements up to the whole page. Text is escaped at the
 * lowest level, in element(), attribute() and link(), while markup such as attrs, isHtml cells,
 * SVG and the page body passes through as given. page() puts the pieces together with one style
 * sheet and one script, and names the script's hash in the security policy. The filter ties
 * several pieces together: filterAttributes() marks elements, filterBox() gives the input, and the
 * script matches the two when the page loads and on each input.
 */
#include "htmlreport/html.h"

#include "markup/escape.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

namespace zqtool::html {

namespace {

// Small and print-friendly; the drawings shrink to the page width.
const char kStyle[] = R"(
body { font-family: sans-serif; margin: 1.5em; color: #111827; background: #ffffff; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; }
h2 { font-size: 1.2em; margin-top: 1.6em; border-bottom: 1px solid #d1d5db; }
h3 { font-size: 1.05em; margin: 1.2em 0 0.3em; }
h4 { font-size: 0.95em; margin: 0.8em 0 0.2em; color: #374151; }
table { border-collapse: collapse; margin: 0.3em 0 0.8em; font-size: 0.9em; }
th, td { border: 1px solid #d1d5db; padding: 0.2em 0.6em; text-align: left; vertical-align: top; }
th { background: #f3f4f6; }
tbody tr:nth-child(even) { background: #f9fafb; }
tr.changed td { background: #fef3c7; }
a { color: #1d4ed8; }
:target { outline: 2px solid #f59e0b; }
nav.toc ul { margin: 0.2em 0; }
.none, .note { color: #6b7280; font-style: italic; }
.comment { color: #374151; }
.filter { position: sticky; top: 0; background: #ffffff; padding: 0.4em 0; border-bottom: 1px solid #d1d5db; }
.filter input { width: 22em; }
figure.drawing { margin: 1em 0; }
figure.drawing svg { max-width: 100%; height: auto; }
dl.legend { display: grid; grid-template-columns: max-content auto; gap: 0.1em 1em; }
dl.legend dt { font-weight: bold; }
dl.legend dd { margin: 0; }
@media print {
  body { margin: 0; font-size: 10pt; }
  nav.toc, .filter { display: none; }
  a { color: inherit; text-decoration: none; }
  section.block, figure.drawing, tr { break-inside: avoid; }
  h2, h3 { break-after: avoid; }
}
)";

// Filters every element with data-filter by the words of the box, all of
// which must occur; the count says how many are shown.
const char kScript[] = R"((function () {
  var box = document.getElementById('filter');
  if (!box) return;
  var items = document.querySelectorAll('[data-filter]');
  var words = [];
  for (var i = 0; i < items.length; i++) words.push(items[i].getAttribute('data-filter').toLowerCase());
  var count = document.getElementById('filter-count');
  function apply() {
    var want = box.value.toLowerCase().split(/\s+/).filter(Boolean);
    var shown = 0;
    for (var i = 0; i < items.length; i++) {
      var ok = want.every(function (w) { return words[i].indexOf(w) >= 0; });
      if (items[i].hidden === ok) items[i].hidden = !ok;
      if (ok) shown++;
    }
    count.textContent = want.length ? shown + ' of ' + items.length + ' shown' : '';
  }
  var preset = /[?&]filter=([^&#]*)/.exec(location.search);
  if (preset) box.value = decodeURIComponent(preset[1].replace(/\+/g, ' '));
  box.parentNode.parentNode.hidden = false;
  box.addEventListener('input', apply);
  apply();
})();
)";

// The browser hashes the exact text between the script tags, so page() must write kScript there
// with nothing added, not even a line break; otherwise the policy blocks the script. The hash is
// taken anew from kScript, so an edit of the script needs no other change.
std::string scriptHash() {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    // The minus one leaves out the terminating NUL, which is not part of the page.
    SHA256(reinterpret_cast<const unsigned char*>(kScript), sizeof kScript - 1, digest);
    // Base64 turns each 3 bytes, or part of 3, into 4 characters: 32 bytes give 4 * 11 = 44, plus
    // one for the NUL that EVP_EncodeBlock writes but does not count in its result.
    unsigned char encoded[4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1];
    const int length = EVP_EncodeBlock(encoded, digest, SHA256_DIGEST_LENGTH);
    return std::string(reinterpret_cast<const char*>(encoded), static_cast<size_t>(length));
}

// After an erase the search goes on at the same position, where the text behind the comment now
// starts. In "a<!--x-->b" at is 1 and end is 6, so 8 characters go and "ab" is left. A comment
// that is never closed takes the rest of the text with it.
void dropComments(std::string& text) {
    for (size_t at = text.find("<!--"); at != std::string::npos; at = text.find("<!--", at)) {
        const size_t end = text.find("-->", at + 4);
        text.erase(at, end == std::string::npos ? std::string::npos : end + 3 - at);
    }
}

// isHtml is tested first, so a markup cell ignores its href and is not escaped again.
std::string cell(const Cell& c) {
    if (c.isHtml) return "<td>" + c.text + "</td>";
    if (!c.href.empty()) return "<td>" + link(c.href, c.text) + "</td>";
    return element("td", c.text);
}

// A nested list goes inside the li of its parent entry, which is why the closing tag is written
// only after the recursion.
void tocList(const std::vector<TocEntry>& entries, std::string& out) {
    out += "<ul>\n";
    for (const TocEntry& e : entries) {
        out += "<li>" + link(e.id, e.text);
        if (!e.children.empty()) tocList(e.children, out);
        out += "</li>\n";
    }
    out += "</ul>\n";
}

}  // namespace

std::string escape(const std::string& text) { return markup::htmlText(text); }

// Only the text is escaped; tag and attrs must already be valid markup. The space before attrs is
// added here.
std::string element(const std::string& tag, const std::string& text, const std::string& attrs) {
    return "<" + tag + (attrs.empty() ? "" : " " + attrs) + ">" + escape(text) + "</" + tag + ">";
}

// The leading space lets the result be appended straight to an open tag, one after another. Only
// the value is escaped, so the name must be a plain attribute name.
std::string attribute(const std::string& name, const std::string& value) {
    return " " + name + "=\"" + escape(value) + "\"";
}

std::string anchorId(const std::string& kind, const std::string& name) {
    return kind + "-" + markup::idPart(name);
}

// The id is given without the "#", exactly as it stands in the target's id attribute.
std::string link(const std::string& id, const std::string& text) {
    return "<a href=\"#" + escape(id) + "\">" + escape(text) + "</a>";
}

std::string filterAttributes(const std::string& words) {
    return words.empty() ? std::string() : attribute("data-filter", words);
}

// Headers and rows are not checked against each other, so each row must bring as many cells as
// there are headers, in the same order. The id, class and filter words of a row are left out when
// empty.
std::string table(const Table& t) {
    std::string out = "<table class=\"" + escape(t.cls) + "\">\n<thead><tr>";
    for (const std::string& h : t.headers) out += element("th", h);
    out += "</tr></thead>\n<tbody>\n";
    for (const Row& row : t.rows) {
        out += "<tr" + (row.id.empty() ? std::string() : attribute("id", row.id)) +
               (row.cls.empty() ? std::string() : attribute("class", row.cls)) +
               filterAttributes(row.filter) + ">";
        for (const Cell& c : row.cells) out += cell(c);
        out += "</tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

std::string toc(const std::vector<TocEntry>& entries) {
    std::string out = "<nav class=\"toc\" id=\"contents\">\n" + element("h2", "Contents") + "\n";
    tocList(entries, out);
    return out + "</nav>\n";
}

std::string pageHeader(const std::string& heading, const std::string& summary) {
    return "<header>\n" + element("h1", heading) + "\n" +
           element("p", summary, "class=\"summary\"") + "\n</header>\n";
}

// Finds the root element and keeps everything from there to the end of the text, less the
// comments. The result goes into the page unescaped.
std::string inlineSvg(const std::string& svg) {
    size_t root = svg.find("<svg");
    // A longer tag name that merely starts with "<svg" is passed over: the root's name must be
    // followed by white space or ">".
    while (root != std::string::npos && root + 4 < svg.size() &&
           std::string(" \t\r\n>").find(svg[root + 4]) == std::string::npos)
        root = svg.find("<svg", root + 4);
    if (root == std::string::npos || root + 4 >= svg.size()) return "";
    std::string out = svg.substr(root);
    dropComments(out);
    return out;
}

// The station report inserts filter attributes right behind the opening text <figure
// class="drawing", so the result must go on starting with exactly that.
std::string drawingInset(const std::string& id, const std::string& caption,
                         const std::string& svg) {
    return "<figure class=\"drawing\"" + attribute("id", id) + ">\n" +
           element("figcaption", caption) + "\n" + inlineSvg(svg) + "</figure>\n";
}

// The script finds the input and the count by their ids and unhides the box as the input's
// grandparent. The input must therefore stay inside the label, and the label directly inside the
// div.
std::string filterBox(const std::string& placeholder) {
    return "<div class=\"filter\" hidden><label>Filter <input id=\"filter\" type=\"search\"" +
           attribute("placeholder", placeholder) +
           "></label> <span id=\"filter-count\"></span></div>\n";
}

// The policy uses single quotes only, because page() sets it in a double-quoted attribute.
std::string securityPolicy() {
    return "default-src 'none'; style-src 'unsafe-inline'; script-src 'sha256-" + scriptHash() +
           "'";
}

// The title is escaped, the body is not. The script comes after the body because it looks up the
// filter box and the filtered elements as soon as it runs; placed in the head it would find none
// and stop.
std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
           securityPolicy() +
           "\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n" +
           element("title", title) + "\n<style>" + kStyle + "</style>\n</head>\n<body>\n" + body +
           "<script>" + kScript + "</script>\n</body>\n</html>\n";
}

}  // namespace zqtool::html
