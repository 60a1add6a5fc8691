// The book's own pictures, as the cover and the pages use them.
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

namespace {
RenderJobs::Add book("book", [](RenderStudio& studio) {
    auto page = std::make_shared<Image>(Interface::assets()->getTexture("page_droite"));
    page->setColor(0xFBF4E8);
    page->setScaleX(-1);  // a right-hand page is the left one mirrored
    page->setX(699 + page->width());
    page->setY((1080 - page->height()) / 2);
    studio.canvas().addChild(page);
    studio.advance(100);
    studio.save("book_right_page");
});
}  // namespace
