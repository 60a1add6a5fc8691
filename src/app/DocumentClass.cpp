#include "app/DocumentClass.h"

#include "platform/app/AppDisplayObjectContainer.h"

std::shared_ptr<DocumentClass> DocumentClass::create(AppDisplayObjectContainer& container) {
    auto document = std::make_shared<DocumentClass>();
    container.addChild(document);
    // On the stage by now, so the engine starts at once.
    if (document->stage()) document->start();
    return document;
}
