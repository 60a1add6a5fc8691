#include "lang/Xml.h"

#include <pugixml.hpp>

namespace {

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

void print(std::string& out, const pugi::xml_node& node) {
    switch (node.type()) {
        case pugi::node_document:
            for (const pugi::xml_node& child : node.children()) print(out, child);
            break;
        case pugi::node_element:
            out += '<';
            out += node.name();
            for (const pugi::xml_attribute& a : node.attributes()) {
                out += ' ';
                out += a.name();
                out += "=\"";
                appendEscaped(out, a.value(), true);
                out += '"';
            }
            if (!node.first_child()) {
                out += "/>";
                break;
            }
            out += '>';
            for (const pugi::xml_node& child : node.children()) print(out, child);
            out += "</";
            out += node.name();
            out += '>';
            break;
        case pugi::node_pcdata: appendEscaped(out, node.value(), false); break;
        case pugi::node_cdata: out += std::string("<![CDATA[") + node.value() + "]]>"; break;
        case pugi::node_comment: out += std::string("<!--") + node.value() + "-->"; break;
        case pugi::node_doctype: out += std::string("<!DOCTYPE ") + node.value() + ">"; break;
        case pugi::node_declaration:
        case pugi::node_pi: {
            out += std::string("<?") + node.name();
            if (*node.value()) out += std::string(" ") + node.value();
            for (const pugi::xml_attribute& a : node.attributes()) {
                out += std::string(" ") + a.name() + "=\"";
                appendEscaped(out, a.value(), true);
                out += '"';
            }
            out += "?>";
            break;
        }
        case pugi::node_null: break;
    }
}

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
    return "node";
}

}  // namespace

Xml::Xml(std::shared_ptr<pugi::xml_document> doc, pugi::xml_node_struct* node)
    : mDoc(std::move(doc)), mNode(node) {}

Xml Xml::parse(const std::string& text) {
    auto doc = std::make_shared<pugi::xml_document>();
    // Keep every node as written: blank text, comments and declarations are nodes too.
    const unsigned flags = pugi::parse_full | pugi::parse_ws_pcdata;
    pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (!result) {
        throw XmlError(std::string("XML parse error: ") + result.description() + " at offset " +
                       std::to_string(result.offset));
    }
    pugi::xml_node_struct* root = doc->internal_object();
    return Xml(std::move(doc), root);
}

XmlType Xml::nodeType() const { return typeOf(pugi::xml_node(mNode)); }

void Xml::requireElement(const char* what) const {
    if (nodeType() != XmlType::Element) {
        throw XmlError(std::string("XML: a ") + kindName(nodeType()) + " has no " + what);
    }
}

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

std::string Xml::nodeValue() const {
    XmlType type = nodeType();
    if (type == XmlType::Element || type == XmlType::Document) {
        throw XmlError(std::string("XML: a ") + kindName(type) + " has no value");
    }
    return pugi::xml_node(mNode).value();
}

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

std::optional<Xml> Xml::firstChild() const {
    requireChildren("children");
    pugi::xml_node child = pugi::xml_node(mNode).first_child();
    if (!child) return std::nullopt;
    return Xml(mDoc, child.internal_object());
}

std::optional<Xml> Xml::firstElement() const {
    requireChildren("children");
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
        if (child.type() == pugi::node_element && name == child.name()) {
            out.push_back(Xml(mDoc, child.internal_object()));
        }
    }
    return out;
}

std::string Xml::toString() const {
    std::string out;
    print(out, pugi::xml_node(mNode));
    return out;
}
