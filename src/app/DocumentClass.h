#pragma once
#include <memory>

#include "app/Main.h"

class AppDisplayObjectContainer;

// The document object: a Main put on the window's display list before it starts.
class DocumentClass : public Main {
public:
    // Adds a new document to container (which is on the window's stage), then starts it.
    static std::shared_ptr<DocumentClass> create(AppDisplayObjectContainer& container);
};
