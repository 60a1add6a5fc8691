// The XML reader: parsing any text either fails with XmlError or gives a tree that can be
// walked and printed back at any depth, and that the parser reads again the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/lang/Xml.h"

namespace {
// Every node once, without recursion: the input may nest deeper than the stack.
void walk(const Xml& top) {
    std::vector<Xml> pending{top};
    while (!pending.empty()) {
        Xml node = pending.back();
        pending.pop_back();
        if (node.line() < 0) std::abort();
        const XmlType type = node.nodeType();
        if (type == XmlType::Element || type == XmlType::Document) {
            if (type == XmlType::Element) {
                node.nodeName();
                node.get("name");
            }
            for (const Xml& child : node.children()) pending.push_back(child);
        } else {
            node.nodeValue();
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const Xml document = Xml::parse(text);
        walk(document);
        const std::string printed = document.toString();
        if (Xml::parse(printed).toString() != printed) std::abort();
    } catch (const XmlError&) {
    }
    return 0;
}
