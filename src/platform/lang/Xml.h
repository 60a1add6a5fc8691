#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

enum class XmlType { Document, Element, PCData, CData, Comment, ProcessingInstruction, DocType };

// Raised by Xml.parse on malformed text (with the line and column), and when a node is asked for something its kind
// does not have (the name of a text node, the value of an element, the children of a text).
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A node of a parsed XML document. Copies are cheap handles; every handle keeps its
// document alive.
class Xml {
public:
    static Xml parse(const std::string& text);

    XmlType nodeType() const;
    std::string nodeName() const;   // elements only
    std::string nodeValue() const;  // text, CDATA, comment... not elements or documents

    std::optional<std::string> get(const std::string& attribute) const;  // elements only
    bool exists(const std::string& attribute) const;

    std::optional<Xml> firstChild() const;    // any kind of node
    std::optional<Xml> firstElement() const;  // first child that is an element
    std::vector<Xml> children() const;        // every child node
    std::vector<Xml> elements() const;        // child elements, document order
    std::vector<Xml> elementsNamed(const std::string& name) const;

    // The node printed back as XML; in text "&", "<" and ">" come out as entities. Works at
    // any depth (no recursion).
    std::string toString() const;

    // The line of the parsed text on which the node starts, counting from 1; 0 for the
    // document itself.
    int line() const;

private:
    struct Document;  // the tree and where the lines of its text start
    Xml(std::shared_ptr<const Document> doc, pugi::xml_node_struct* node);
    void requireChildren(const char* what) const;
    void requireElement(const char* what) const;
    std::shared_ptr<const Document> mDoc;
    pugi::xml_node_struct* mNode;  // owned by mDoc
};
