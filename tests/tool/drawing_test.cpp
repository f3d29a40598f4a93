// Drawings and pages of names that mean something to Graphviz, XML or HTML:
// every output parses, shows the name as it is, and holds no control
// character.
#include "markup/escape.h"
#include "wiring/wiring.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zqtool;

// Names as a project may hold them, each a fault of an earlier drawing.
const std::vector<std::string> kHostileNames = {
    "&foo;", "A&amp;B", "a\x01" "b", "x\x7f", "\\N", "\\G\\l", "<b>", "\"q\"'", "{x|y}", "a  b",
    "\xff\xfe", "\xc3\x28", "\xed\xa0\x80", "\xEF\xB7\x90", "]]>", "--", "T&#38;", "\xe6\xb8\xa9\xe5\xba\xa6",
};

// True when text is valid UTF-8 without a control character other than
// line feed, tab and carriage return.
bool cleanText(const std::string& text) {
    return markup::shownText(text) == text ||
           [&] {
               std::string t = text;
               for (char& c : t)
                   if (c == '\n' || c == '\t' || c == '\r') c = ' ';
               return markup::shownText(t) == t;
           }();
}

struct Xml {
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc{nullptr, xmlFreeDoc};
    explicit Xml(const std::string& text) {
        std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
        doc.reset(xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()), "d.svg", "UTF-8",
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
        if (doc && !ctxt->wellFormed) doc.reset();
    }
    // The text content of every node the expression finds.
    std::vector<std::string> texts(const std::string& xpath) const {
        std::vector<std::string> out;
        std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> ctx(xmlXPathNewContext(doc.get()),
                                                                             xmlXPathFreeContext);
        xmlXPathRegisterNs(ctx.get(), BAD_CAST "s", BAD_CAST "http://www.w3.org/2000/svg");
        std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> found(
            xmlXPathEvalExpression(BAD_CAST xpath.c_str(), ctx.get()), xmlXPathFreeObject);
        for (int i = 0; found && found->nodesetval && i < found->nodesetval->nodeNr; ++i) {
            xmlChar* t = xmlNodeGetContent(found->nodesetval->nodeTab[i]);
            out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            xmlFree(t);
        }
        return out;
    }
};

TEST(Escaping, ShownTextKeepsPrintableTextAndPicturesTheRest) {
    struct Case {
        const char* in;
        const char* shown;
    } cases[] = {
        {"FIC100", "FIC100"},
        {"\xe6\xb8\xa9", "\xe6\xb8\xa9"},
        {"a\x01" "b", "a\xe2\x90\x81" "b"},          // U+2401
        {"\x7f", "\xe2\x90\xa1"},                     // U+2421
        {"\xff", "\xef\xbf\xbd"},                     // U+FFFD
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},     // an overlong form, byte by byte
        {"\xc2\x85", "\xef\xbf\xbd"},                 // a C1 control
        {"\xe6\xb8", "\xef\xbf\xbd\xef\xbf\xbd"},     // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(markup::shownText(c.in), c.shown) << c.in;
    EXPECT_EQ(markup::htmlText("<a href='x'>&amp;\"</a>"), "&lt;a href=&#39;x&#39;&gt;&amp;amp;&quot;&lt;/a&gt;");
}

TEST(Escaping, IdentifiersAreDistinctAndPlain) {
    std::vector<std::string> ids;
    for (const std::string& name : kHostileNames) ids.push_back(markup::idPart(name));
    ids.push_back(markup::idPart("%Z011101"));
    EXPECT_EQ(ids.back(), "%Z011101");
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_%.-~"),
                  std::string::npos) << ids[i];
        for (size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]);
    }
}

TEST(Escaping, HostileNamesDrawAsThemselves) {
    wiring::Drawing d{"S\\G&x;", {}, {}};
    for (const std::string& name : kHostileNames) {
        d.nodes.push_back({name, wiring::NodeKind::Block, {}, "", ""});
        d.nodes.push_back({"%Z" + name, wiring::NodeKind::ProcessIo, {}, "", ""});
        d.edges.push_back({name, "", "%Z" + name, name, 1});
    }
    d.nodes.push_back({"B", wiring::NodeKind::Block, kHostileNames, "", ""});
    const std::string svg = wiring::render(d, "svg");
    const std::string dot = wiring::render(d, "dot");
    EXPECT_TRUE(cleanText(svg));
    EXPECT_TRUE(cleanText(dot));
    Xml xml(svg);
    ASSERT_TRUE(xml.doc) << "the SVG is not well-formed";
    // Graphviz keeps a run of spaces visible with no-break spaces.
    const auto spaced = [](std::vector<std::string> texts) {
        for (std::string& t : texts)
            for (size_t at; (at = t.find("\xC2\xA0")) != std::string::npos;) t.replace(at, 2, " ");
        return texts;
    };
    const std::vector<std::string> ports = spaced(xml.texts("//s:g[@id='node:B']/s:text"));
    for (const std::string& name : kHostileNames) {
        SCOPED_TRACE(markup::idPart(name));
        const std::string shown = markup::shownText(name);
        EXPECT_EQ(spaced(xml.texts("//s:g[@id='node:" + markup::idPart(name) + "']/s:text")),
                  std::vector<std::string>{shown});
        const std::vector<std::string> pio = spaced(xml.texts("//s:g[@id='node:" + markup::idPart("%Z" + name) + "']/s:text"));
        ASSERT_FALSE(pio.empty());
        EXPECT_EQ(pio[0], "%Z" + shown);
        EXPECT_EQ(std::count(ports.begin(), ports.end(), shown), 1);
    }
}

}  // namespace
