/*
 * Parses XML with pugixml and hands out Xml handles that share the parsed Document. Before
 * parsing, the text is scanned for NUL bytes and for character references XML forbids, and a table
 * of line starts turns byte offsets into lines and columns for error messages and for line().
 * Accessors check the node's kind and throw XmlError when it does not fit. toString writes a
 * subtree back as text, walking it in a loop with open() and close().
 */
#include "platform/lang/Xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace {

// Folds pugixml's node kinds into XmlType; declarations and processing instructions both become
// ProcessingInstruction.
XmlType typeOf(const pugi::xml_node& node) {
    switch (node.type()) {
        case pugi::node_document: return XmlType::Document;
        case pugi::node_element: return XmlType::Element;
        case pugi::node_pcdata: return XmlType::PCData;
        case pugi::node_cdata: return XmlType::CData;
        case pugi::node_comment: return XmlType::Comment;
        case pugi::node_doctype: return XmlType::DocType;
        default: return XmlType::ProcessingInstruction;  // <?...?>, the declaration included
    }
}

// Text escapes only what would end or break the text; quotes stay as written.
void appendEscaped(std::string& out, const char* text, bool attribute) {
    // Apostrophes pass unchanged, as attributes are always written in double quotes.
    for (const char* c = text; *c; ++c) {
        switch (*c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"':
                out += attribute ? "&quot;" : "\"";
                break;
            default: out += *c;
        }
    }
}

// Every value is escaped in attribute mode, so a '"' in it cannot end the quotes early.
void appendAttributes(std::string& out, const pugi::xml_node& node) {
    for (const pugi::xml_attribute& a : node.attributes()) {
        out += ' ';
        out += a.name();
        out += "=\"";
        appendEscaped(out, a.value(), true);
        out += '"';
    }
}

// Writes the node, or for an element with children its opening tag.
void open(std::string& out, const pugi::xml_node& node) {
    switch (node.type()) {
        case pugi::node_document: break;
        case pugi::node_element:
            out += '<';
            out += node.name();
            appendAttributes(out, node);
            // A childless element closes itself here, which is why close() is reached only through
            // a child.
            out += node.first_child() ? ">" : "/>";
            break;
        case pugi::node_pcdata: appendEscaped(out, node.value(), false); break;
        // CDATA, comment and doctype values go out as they were parsed, without escaping.
        case pugi::node_cdata: out += std::string("<![CDATA[") + node.value() + "]]>"; break;
        case pugi::node_comment: out += std::string("<!--") + node.value() + "-->"; break;
        case pugi::node_doctype: out += std::string("<!DOCTYPE ") + node.value() + ">"; break;
        case pugi::node_declaration:
        case pugi::node_pi:
            out += std::string("<?") + node.name();
            // The space and value are written only when the node has a value.
            if (*node.value()) out += std::string(" ") + node.value();
            appendAttributes(out, node);
            out += "?>";
            break;
        case pugi::node_null: break;
    }
}

// Closes what open() left open.
void close(std::string& out, const pugi::xml_node& node) {
    // Only elements have an end tag; a document opens and closes as nothing.
    if (node.type() != pugi::node_element) return;
    out += "</";
    out += node.name();
    out += '>';
}

// Depth first without recursion: a document may nest deeper than the stack can.
void print(std::string& out, const pugi::xml_node& top) {
    pugi::xml_node node = top;
    for (;;) {
        open(out, node);
        // Goes down before across, giving document order.
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        // Climbing out of a finished level closes each parent in turn; it stops at top so that
        // top's siblings are never printed.
        while (node != top && !node.next_sibling()) {
            node = node.parent();
            close(out, node);
        }
        // Back at top means the whole subtree is written. For <a><b/>t</a>: open a, "<b/>", then
        // the text t, then the climb to a writes "</a>".
        if (node == top) return;
        node = node.next_sibling();
    }
}

// Used only to name the kind of node in XmlError messages.
const char* kindName(XmlType type) {
    switch (type) {
        case XmlType::Document: return "document";
        case XmlType::Element: return "element";
        case XmlType::PCData: return "text";
        case XmlType::CData: return "CDATA section";
        case XmlType::Comment: return "comment";
        case XmlType::ProcessingInstruction: return "processing instruction";
        case XmlType::DocType: return "doctype";
    }
    // Reached only by a value outside the enum.
    return "node";
}

// Whether XML allows the character in a document at all.
bool allowedInXml(unsigned long c) {
    // The Char ranges of XML 1.0: tab, line feed, carriage return and the listed blocks; controls
    // and surrogates fall outside.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The offset of the first NUL byte or character reference to a character XML forbids, outside
// comments and CDATA sections (where "&#" is text); npos if none. The parser would take such a
// NUL for the end of the text that holds it and drop the rest unseen.
std::size_t forbiddenCharacter(const std::string& text) {
    // One pass over the bytes: a NUL anywhere outside the skipped sections is reported at once.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') return i;
        if (text.compare(i, 4, "<!--") == 0 || text.compare(i, 9, "<![CDATA[") == 0) {
            // The third byte tells "<!--" ('-') from "<![CDATA[" ('[').
            const bool comment = text[i + 2] == '-';
            const std::size_t end = text.find(comment ? "-->" : "]]>", i);
            // An unclosed section ends the scan early; the parser then reports it.
            if (end == std::string::npos) return std::string::npos;  // the parser tells
            if (const std::size_t nul = text.find('\0', i); nul < end) return nul;
            // The loop's ++i then moves past the first byte of the closing marker.
            i = end;
            continue;
        }
        if (text.compare(i, 2, "&#") != 0) continue;
        // Only a lowercase 'x' makes a hex reference; with "&#X" the 'X' is no decimal digit, so
        // no digits are read and nothing is reported.
        const bool hex = i + 2 < text.size() && text[i + 2] == 'x';
        unsigned long value = 0;
        const std::size_t digits = i + (hex ? 3 : 2);
        std::size_t j = digits;
        for (; j < text.size() && std::isxdigit(static_cast<unsigned char>(text[j])); ++j) {
            // In decimal, hex letters end the number.
            if (!hex && !std::isdigit(static_cast<unsigned char>(text[j]))) break;
            const unsigned long digit = std::isdigit(static_cast<unsigned char>(text[j]))
                                            ? static_cast<unsigned long>(text[j] - '0')
                                            : static_cast<unsigned long>(std::tolower(text[j]) - 'a' + 10);
            // Clamped at 0x110000, which is itself forbidden, so a huge reference cannot wrap into
            // an allowed value.
            value = std::min(value * (hex ? 16 : 10) + digit, 0x110000ul);
        }
        // Counts only when there is at least one digit and a ';': "&#0;" and "&#x1F;" are
        // reported, "&#1" is left alone.
        if (j > digits && j < text.size() && text[j] == ';' && !allowedInXml(value)) return i;
    }
    return std::string::npos;
}

}  // namespace

// Handles hold it through shared_ptr, so the tree lives as long as any node of it is held.
struct Xml::Document {
    pugi::xml_document tree;
    std::vector<std::size_t> lineStarts;  // offset of the first character of every line

    int lineOf(std::size_t offset) const {
        return static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin());
    }
};

// mNode must belong to doc's tree.
Xml::Xml(std::shared_ptr<const Document> doc, pugi::xml_node_struct* node) : mDoc(std::move(doc)), mNode(node) {}

Xml Xml::parse(const std::string& text) {
    auto doc = std::make_shared<Document>();
    doc->lineStarts.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') doc->lineStarts.push_back(i + 1);
    auto where = [&doc](std::size_t offset) {
        const int line = doc->lineOf(offset);
        // The column counts bytes, so a multi-byte UTF-8 character takes more than one column.
        // Offset 4 in "ab\ncd" is column 4 - 3 + 1 = 2.
        const std::size_t column = offset - doc->lineStarts[static_cast<std::size_t>(line - 1)] + 1;
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    };
    // Runs before the parser, which would cut the text at a NUL and drop what follows.
    if (const std::size_t bad = forbiddenCharacter(text); bad != std::string::npos)
        throw XmlError("XML parse error on " + where(bad) + ": " +
                       (text[bad] == '\0' ? std::string("a NUL byte")
                                          : "\"" + text.substr(bad, text.find(';', bad) - bad + 1) + "\"") +
                       ", a character XML does not allow");
    // Keep every node as written: blank text, comments and declarations are nodes too.
    const unsigned flags = pugi::parse_full | pugi::parse_ws_pcdata;
    // The encoding is given outright, so the parser does not guess it from a byte order mark or
    // declaration.
    pugi::xml_parse_result result = doc->tree.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (!result) {
        const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
        throw XmlError("XML parse error on " + where(offset) + ": " + result.description());
    }
    // The handle returned is the document node, not the root element; firstElement() gives the
    // root element.
    pugi::xml_node_struct* root = doc->tree.internal_object();
    return Xml(std::move(doc), root);
}

// The document node and any node without an offset give 0.
int Xml::line() const {
    const std::ptrdiff_t offset = pugi::xml_node(mNode).offset_debug();
    if (nodeType() == XmlType::Document || offset < 0) return 0;
    return mDoc->lineOf(static_cast<std::size_t>(offset));
}

XmlType Xml::nodeType() const { return typeOf(pugi::xml_node(mNode)); }

// Guards name and attribute access: a text node, comment or document throws.
void Xml::requireElement(const char* what) const {
    if (nodeType() != XmlType::Element) {
        throw XmlError(std::string("XML: a ") + kindName(nodeType()) + " has no " + what);
    }
}

// Documents and elements may have children; other kinds throw rather than return nothing.
void Xml::requireChildren(const char* what) const {
    XmlType type = nodeType();
    if (type != XmlType::Element && type != XmlType::Document) {
        throw XmlError(std::string("XML: a ") + kindName(type) + " has no " + what);
    }
}

std::string Xml::nodeName() const {
    requireElement("name");
    return pugi::xml_node(mNode).name();
}

// Elements and documents throw, as their text lies in child nodes.
std::string Xml::nodeValue() const {
    XmlType type = nodeType();
    if (type == XmlType::Element || type == XmlType::Document) {
        throw XmlError(std::string("XML: a ") + kindName(type) + " has no value");
    }
    return pugi::xml_node(mNode).value();
}

// A missing attribute gives nullopt; a present but empty one gives "".
std::optional<std::string> Xml::get(const std::string& attribute) const {
    requireElement("attributes");
    pugi::xml_attribute a = pugi::xml_node(mNode).attribute(attribute.c_str());
    if (!a) return std::nullopt;
    return std::string(a.value());
}

bool Xml::exists(const std::string& attribute) const {
    requireElement("attributes");
    return static_cast<bool>(pugi::xml_node(mNode).attribute(attribute.c_str()));
}

// Each handle made here shares mDoc, keeping the tree alive.
std::optional<Xml> Xml::firstChild() const {
    requireChildren("children");
    pugi::xml_node child = pugi::xml_node(mNode).first_child();
    if (!child) return std::nullopt;
    return Xml(mDoc, child.internal_object());
}

std::optional<Xml> Xml::firstElement() const {
    requireChildren("children");
    // Text, comments and other non-elements before the first element are skipped.
    for (const pugi::xml_node& child : pugi::xml_node(mNode).children()) {
        if (child.type() == pugi::node_element) return Xml(mDoc, child.internal_object());
    }
    return std::nullopt;
}

std::vector<Xml> Xml::children() const {
    requireChildren("children");
    std::vector<Xml> out;
    for (const pugi::xml_node& child : pugi::xml_node(mNode).children()) {
        out.push_back(Xml(mDoc, child.internal_object()));
    }
    return out;
}

std::vector<Xml> Xml::elements() const {
    requireChildren("children");
    std::vector<Xml> out;
    for (const pugi::xml_node& child : pugi::xml_node(mNode).children()) {
        if (child.type() == pugi::node_element) out.push_back(Xml(mDoc, child.internal_object()));
    }
    return out;
}

std::vector<Xml> Xml::elementsNamed(const std::string& name) const {
    requireChildren("children");
    std::vector<Xml> out;
    for (const pugi::xml_node& child : pugi::xml_node(mNode).children()) {
        // Names are compared exactly, case included.
        if (child.type() == pugi::node_element && name == child.name()) {
            out.push_back(Xml(mDoc, child.internal_object()));
        }
    }
    return out;
}

// Prints only this node and what lies under it.
std::string Xml::toString() const {
    std::string out;
    print(out, pugi::xml_node(mNode));
    return out;
}
