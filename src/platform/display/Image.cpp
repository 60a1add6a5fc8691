/*
 * Draws a texture, or a region of a larger root texture, as a quad stretched over the image's box.
 * The constructor rejects a null texture and takes the box size from the texture once; after that
 * only `Quad`'s size is used. `draw` turns the region into texture coordinates on the root and
 * pairs them with the corners `Quad::corners` computes.
 */
#include "platform/display/Image.h"

#include <stdexcept>

#include "platform/render/QuadSink.h"
#include "platform/textures/Texture.h"

namespace {
std::shared_ptr<Texture> required(std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument("Image: null texture");
    return texture;
}
}  // namespace

// The size is read once the texture is known to be there: the base's arguments would be
// evaluated in no fixed order.
Image::Image(std::shared_ptr<Texture> texture) : Quad(0, 0), mTexture(required(std::move(texture))) {
    mLocalWidth = mTexture->width();
    mLocalHeight = mTexture->height();
}

// The size fields are left alone, so a texture of another size is stretched to the current box.
void Image::setTexture(std::shared_ptr<Texture> texture) {
    mTexture = required(std::move(texture));
}

void Image::draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const {
    const Texture& root = mTexture->root();
    const Rectangle& r = mTexture->region();
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // A root with no pixels leaves every coordinate at 0 instead of dividing by zero. Otherwise, a
    // region at x 64, 32 wide, in a 256-pixel-wide root gives u0 = 0.25 and u1 = 0.375.
    if (root.pixelWidth() > 0 && root.pixelHeight() > 0) {
        u0 = static_cast<float>(r.x / root.pixelWidth());
        v0 = static_cast<float>(r.y / root.pixelHeight());
        u1 = static_cast<float>(r.right() / root.pixelWidth());
        v1 = static_cast<float>(r.bottom() / root.pixelHeight());
    }
    float xy[8];
    corners(ownToStage, xy);
    // The texture coordinates follow the order of `corners`: top-left, top-right, bottom-left,
    // bottom-right.
    const QuadVertex v[4] = {{xy[0], xy[1], u0, v0}, {xy[2], xy[3], u1, v0}, {xy[4], xy[5], u0, v1}, {xy[6], xy[7], u1, v1}};
    sink.addQuad(mTexture.get(), v, mColor, alpha);
}
