#pragma once
#include <memory>

#include "platform/display/Quad.h"

class Texture;

// A quad showing a texture, sized from the texture when made.
class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);  // throws std::invalid_argument on null

    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    // Keeps the image's current size and pivot: the new texture is stretched to them.
    void setTexture(std::shared_ptr<Texture> texture);

protected:
    void draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const override;

private:
    std::shared_ptr<Texture> mTexture;
};
