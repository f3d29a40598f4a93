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
    "&foo;",
    "A&amp;B",
    "a\x01"
    "b",
    "x\x7f",
    "\\N",
    "\\G\\l",
    "<b>",
    "\"q\"'",
    "{x|y}",
    "a  b",
    "\xff\xfe",
    "\xc3\x28",
    "\xed\xa0\x80",
    "\xEF\xB7\x90",
    "]]>",
    "--",
    "T&#38;",
    "\xe6\xb8\xa9\xe5\xba\xa6",
};

// True when text is valid UTF-8 without a control character other than
// line feed, tab and carriage return.
bool cleanText(const std::string& text) {
    // shownText replaces what cannot be shown, so text it leaves alone is clean. If it does alter
    // the text, the second try turns line feeds, tabs and carriage returns into spaces in a copy
    // first, so that they do not count against it.
    return markup::shownText(text) == text || [&] {
        std::string t = text;
        for (char& c : t)
            if (c == '\n' || c == '\t' || c == '\r') c = ' ';
        return markup::shownText(t) == t;
    }();
}

// A parsed document to query with XPath. doc is null when the text is not well-formed, and the
// tests must check that before calling texts.
struct Xml {
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc{nullptr, xmlFreeDoc};
    explicit Xml(const std::string& text) {
        // The parser context is needed for the length of the constructor; the document it returned
        // is owned by doc and outlives it.
        std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> ctxt(xmlNewParserCtxt(),
                                                                        xmlFreeParserCtxt);
        // No network access for an external DTD, and no messages printed by the parser: a failure
        // shows as a null doc instead.
        doc.reset(xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()), "d.svg",
                                    "UTF-8",
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
        if (doc && !ctxt->wellFormed) doc.reset();
    }
    // The text content of every node the expression finds.
    std::vector<std::string> texts(const std::string& xpath) const {
        std::vector<std::string> out;
        std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> ctx(
            xmlXPathNewContext(doc.get()), xmlXPathFreeContext);
        // XPath has no default namespace, so a plain "text" would match no SVG element. The
        // expressions have to write s:g and s:text.
        xmlXPathRegisterNs(ctx.get(), BAD_CAST "s", BAD_CAST "http://www.w3.org/2000/svg");
        std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> found(
            xmlXPathEvalExpression(BAD_CAST xpath.c_str(), ctx.get()), xmlXPathFreeObject);
        // An invalid expression gives a null result and one that yields no nodes may give a null
        // set; either way the list comes back empty.
        for (int i = 0; found && found->nodesetval && i < found->nodesetval->nodeNr; ++i) {
            // The content is a new allocation that the caller must release with xmlFree, so it is
            // copied into the string first.
            xmlChar* t = xmlNodeGetContent(found->nodesetval->nodeTab[i]);
            out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            xmlFree(t);
        }
        return out;
    }
};

TEST(Escaping, ShownTextKeepsPrintableTextAndPicturesTheRest) {
    // A control character becomes its picture at 0x2400 plus its code, so 0x01 gives U+2401; 0x7f
    // has its own, U+2421. The literals with \x01 are split because a following b would be read as
    // another hexadecimal digit.
    struct Case {
        const char* in;
        const char* shown;
    } cases[] = {
        {"FIC100", "FIC100"},
        {"\xe6\xb8\xa9", "\xe6\xb8\xa9"},
        {"a\x01"
         "b",
         "a\xe2\x90\x81"
         "b"},                                     // U+2401
        {"\x7f", "\xe2\x90\xa1"},                  // U+2421
        {"\xff", "\xef\xbf\xbd"},                  // U+FFFD
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},  // an overlong form, byte by byte
        {"\xc2\x85", "\xef\xbf\xbd"},              // a C1 control
        {"\xe6\xb8", "\xef\xbf\xbd\xef\xbf\xbd"},  // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(markup::shownText(c.in), c.shown) << c.in;
    // An entity already in the text is escaped again, &amp; becoming &amp;amp;, so that a reader
    // sees exactly the characters of the name.
    EXPECT_EQ(markup::htmlText("<a href='x'>&amp;\"</a>"),
              "&lt;a href=&#39;x&#39;&gt;&amp;amp;&quot;&lt;/a&gt;");
}

TEST(Escaping, IdentifiersAreDistinctAndPlain) {
    std::vector<std::string> ids;
    for (const std::string& name : kHostileNames) ids.push_back(markup::idPart(name));
    ids.push_back(markup::idPart("%Z011101"));
    // An ordinary element name has to pass through unchanged, percent sign included.
    EXPECT_EQ(ids.back(), "%Z011101");
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].find_first_not_of(
                      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_%.-~"),
                  std::string::npos)
            << ids[i];
        // Two names with the same identifier would share one node id in the SVG, so each pair is
        // compared once.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]);
    }
}

TEST(Escaping, HostileNamesDrawAsThemselves) {
    // The title is hostile too: it holds a Graphviz escape and an unfinished-looking entity.
    wiring::Drawing d{"S\\G&x;", {}, {}};
    for (const std::string& name : kHostileNames) {
        // Each name is drawn in four places: as a block, behind %Z as a process I/O element, as
        // the port of an edge, and below as a terminal of block B.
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
        // A no-break space is the two bytes C2 A0 in UTF-8. Both are replaced by one plain space,
        // so that "a  b" compares equal to its shown form.
        for (std::string& t : texts)
            for (size_t at; (at = t.find("\xC2\xA0")) != std::string::npos;) t.replace(at, 2, " ");
        return texts;
    };
    const std::vector<std::string> ports = spaced(xml.texts("//s:g[@id='node:B']/s:text"));
    for (const std::string& name : kHostileNames) {
        SCOPED_TRACE(markup::idPart(name));
        const std::string shown = markup::shownText(name);
        // The identifier stands between apostrophes in the expression. This works for names that
        // hold quotes because idPart gives none back, as the test of identifiers checks.
        EXPECT_EQ(spaced(xml.texts("//s:g[@id='node:" + markup::idPart(name) + "']/s:text")),
                  std::vector<std::string>{shown});
        const std::vector<std::string> pio =
            spaced(xml.texts("//s:g[@id='node:" + markup::idPart("%Z" + name) + "']/s:text"));
        ASSERT_FALSE(pio.empty());
        // The element may carry further text after its name, so the first text alone is compared.
        EXPECT_EQ(pio[0], "%Z" + shown);
        // Needs names whose shown forms differ. Adding "\xc0\xaf" to the list would fail here,
        // since it shows as two U+FFFD just as "\xff\xfe" does, and the count would be 2.
        EXPECT_EQ(std::count(ports.begin(), ports.end(), shown), 1);
    }
}

// The default terminals cover the ports used by most edges below; PV is left out on purpose of the
// cases, where it stands for a data item and not a terminal.
wiring::Node block(const std::string& id,
                   std::vector<std::string> terminals = {"IN", "SET", "OUT", "BIN"}) {
    return {id, wiring::NodeKind::Block, std::move(terminals), "", ""};
}

// The kind is worked out from the identifier, so the prefix of the name decides how the node is
// treated.
wiring::Node element(const std::string& id) { return {id, wiring::nodeKindOf(id), {}, "", ""}; }

TEST(Drawing, SignalFlowsFromTheSendingEnd) {
    struct Case {
        // The connection as registered, which may name the receiving end first.
        wiring::Edge registered;
        const char* from;  // the sending end after flowing
    } cases[] = {
        {{"A", "IN", "%Z011101", "", 4}, "%Z011101"},  // an input reads from its transmitter
        {{"A", "OUT", "B", "SET", 8}, "A"},
        {{"B", "SET", "A", "OUT", 10}, "A"},  // the pair registered from the other end
        {{"A", "BIN", "B", "PV", 2}, "B"},    // an input reads a data item
        {{"A", "PV", "B", "OUT", 1}, "B"},    // a data item fed by an output
        {{"A", "OUT", "%Y011101", "", 5}, "A"},
    };
    for (const Case& c : cases) {
        wiring::Drawing d{"S",
                          {block("A"), block("B"), element("%Z011101"), element("%Y011101")},
                          {c.registered}};
        // All four nodes are present in each case but a single edge is, so edges[0] is the case's
        // own. With false, terminals that no edge uses are dropped.
        const wiring::Drawing f = wiring::flowing(d, false);
        ASSERT_EQ(f.edges.size(), 1u);
        EXPECT_EQ(f.edges[0].from, c.from) << c.registered.from << "." << c.registered.fromPort;
        // Turning an edge round swaps its ends but must not alter its kind.
        EXPECT_EQ(f.edges[0].kind, c.registered.kind);
    }
    // Unused terminals are dropped unless all are asked for.
    wiring::Drawing d{"S", {block("A"), block("B")}, {{"A", "OUT", "B", "SET", 8}}};
    // A sends from OUT, so one of its four default terminals is left; with true all four remain.
    EXPECT_EQ(wiring::flowing(d, false).nodes[0].terminals, std::vector<std::string>{"OUT"});
    EXPECT_EQ(wiring::flowing(d, true).nodes[0].terminals.size(), 4u);
}

TEST(Drawing, LoopsAreGroupsOfJoinedBlocksWithTheirElements) {
    // A-B and C-D are two loops sharing the word %WW0001; E has no connection.
    wiring::Drawing d{"S",
                      {block("A"), block("B"), block("C"), block("D"), block("E"),
                       element("%WW0001"), element("%Z011101")},
                      {{"A", "OUT", "B", "SET", 8},
                       {"C", "OUT", "D", "SET", 8},
                       {"%Z011101", "", "A", "IN", 4},
                       {"B", "OUT", "%WW0001", "", 3},
                       {"%WW0001", "", "D", "IN", 2}}};
    const std::vector<wiring::Drawing> loops = wiring::loops(d);
    // The word %WW0001 is written by B and read by D, yet must not join the two loops into one. E,
    // having no edge, belongs to neither.
    ASSERT_EQ(loops.size(), 2u);
    const auto ids = [](const wiring::Drawing& l) {
        std::vector<std::string> out;
        for (const wiring::Node& n : l.nodes) out.push_back(n.id);
        return out;
    };
    // The shared word is listed in both loops, each time after the blocks.
    EXPECT_EQ(ids(loops[0]), (std::vector<std::string>{"A", "B", "%WW0001", "%Z011101"}));
    EXPECT_EQ(ids(loops[1]), (std::vector<std::string>{"C", "D", "%WW0001"}));
    // The first loop has A to B, the input to A and B to the word; the second has C to D and the
    // word to D. The word's two edges are thus split between the loops.
    EXPECT_EQ(loops[0].edges.size(), 3u);
    EXPECT_EQ(loops[1].edges.size(), 2u);
    EXPECT_EQ(loops[1].title, "S loop 2");
}

TEST(Drawing, BoundOfOnePicture) {
    wiring::Drawing d{"S", {}, {}};
    for (size_t i = 0; i < wiring::kMaxDrawnNodes; ++i)
        d.nodes.push_back(block("B" + std::to_string(i)));
    // An empty string means the drawing fits, and exactly the maximum still does.
    EXPECT_EQ(wiring::beyondBound(d), "");
    d.nodes.push_back(block("X"));
    // The message is matched with the number 300 written out, so a change of kMaxDrawnNodes has to
    // be made here as well.
    EXPECT_NE(wiring::beyondBound(d).find("at most 300 nodes"), std::string::npos);
    // Back to B0 and B1, well under the limit on nodes, so that the complaint below can come from
    // the edges alone. Repeats of one edge count separately.
    d.nodes.resize(2);
    d.edges.assign(wiring::kMaxDrawnEdges + 1, {"B0", "OUT", "B1", "SET", 8});
    EXPECT_NE(wiring::beyondBound(d), "");
}

TEST(Drawing, LegendNamesEachKindDrawn) {
    // The edges come with kinds 8, 4 and 0, while the legend is expected in rising order, with
    // kind 0 given as not known.
    wiring::Drawing d{
        "S",
        {block("A"), block("B"), element("%Z011101")},
        {{"A", "OUT", "B", "SET", 8}, {"%Z011101", "", "A", "IN", 4}, {"B", "OUT", "A", "BIN", 0}}};
    Xml xml(wiring::render(wiring::flowing(d, false), "svg"));
    ASSERT_TRUE(xml.doc);
    const std::vector<std::string> legend = xml.texts("//s:g[@id='legend']//s:text");
    EXPECT_EQ(legend,
              (std::vector<std::string>{"Connection kinds", "kind not known",
                                        "4 " + wiring::kindName(4), "8 " + wiring::kindName(8)}));
}

}  // namespace
