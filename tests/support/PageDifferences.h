#pragma once

#include <QImage>

#include <cstdlib>

// Pixels of two grey pictures of one size that differ by more than half the
// grey scale: anti-aliasing moves a glyph's edge by a fraction of a dot, a
// moved, resized or missing glyph differs in whole strokes.
inline int strongDifferences(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* rowA = a.constScanLine(y);
        const uchar* rowB = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            differing += std::abs(rowA[x] - rowB[x]) > 128 ? 1 : 0;
        }
    }
    return differing;
}
