#pragma once

// Paints the hamster grid by copying one pre-coloured tile into every cell,
// image row by image row. It paints exactly the picture paint_grid() paints
// through an ImageCanvas - the same pixels in the same colours, everything
// else left as it was - but moves whole tile rows with a few fixed-size
// vector moves instead of one palette lookup and one fill per run.

#include "core/grid.h"
#include "core/sprite.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pomrick {

// A sprite drawn once into a small 32-bit tile: the bounding box of its
// painted pixels, each in its image colour (0xffRRGGBB), and for each tile
// row the stretches of painted pixels as (offset, length) pairs and a mask,
// all ones where the sprite paints and zero elsewhere. Building one takes
// some ten microseconds, a tenth of a paint; a canvas keeps one for its
// species.
class SpriteTile {
public:
    struct Span {
        std::int32_t offset; // from the tile's left edge, in pixels
        std::int32_t length; // in pixels, at least 1
    };

    explicit SpriteTile(const Sprite &sprite);

    bool empty() const { return width_ == 0; }
    // The tile's box, from the cell origin: dx [left, left + width) and
    // dy [top, top + height).
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Row r's pixels and its mask. Both may be read up to `margin` pixels
    // before and after the row, where they are zero: a vector move that
    // starts on an aligned address takes in a little on either side.
    static constexpr int margin = 8;
    const std::uint32_t *row(int r) const { return pixels_.data() + row_offset(r); }
    const std::uint32_t *mask(int r) const { return mask_.data() + row_offset(r); }
    std::span<const Span> spans(int r) const
    {
        return {spans_.data() + row_start_[std::size_t(r)], spans_.data() + row_start_[std::size_t(r) + 1]};
    }

private:
    std::size_t row_offset(int r) const { return std::size_t(r) * std::size_t(width_ + 2 * margin) + margin; }

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;    // rows of width + 2 * margin
    std::vector<std::uint32_t> mask_;      // the same layout
    std::vector<Span> spans_;              // row by row, left to right
    std::vector<std::uint32_t> row_start_; // height + 1 indices into spans_
};

// How the tile rows are moved. `best` is AVX2 where the processor has it
// and the portable moves elsewhere; the others force one, for tests and
// benchmarks. A kernel the processor lacks falls back to `portable`.
enum class TileKernel { best, portable, avx2 };

// Whether `kernel` runs as itself here (best and portable always do).
bool tile_kernel_available(TileKernel kernel);

// Paints hamster 1 to grid.total_ham of `grid` onto 32-bit pixels: `width`
// by `height`, `stride` pixels from one row to the next. Clipped at every
// edge; pixels no sprite paints keep what they held, alpha byte and all.
// The picture is exactly the one paint_grid() paints over an ImageCanvas of
// the same pixels with visible_height = height. Unlike it, the AVX2 kernel
// also writes some unpainted pixels inside the image near each sprite back
// as they were, so nothing else may write the image while it paints.
void paint_hamsters(std::uint32_t *pixels, std::ptrdiff_t stride, int width, int height, const SpriteTile &tile,
                    const GridLayout &grid, TileKernel kernel = TileKernel::best);

// The same onto a QImage of depth 32 (Format_RGB32 or Format_ARGB32); an
// image of any other depth is left alone. The image is detached once.
void paint_hamsters(QImage &image, const SpriteTile &tile, const GridLayout &grid,
                    TileKernel kernel = TileKernel::best);

} // namespace pomrick
