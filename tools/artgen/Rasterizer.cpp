/*
 * Scans a path from top to bottom and reports how much of each pixel it fills. Contours become a
 * list of edges sorted by their top, and each sampled height keeps the edges it crosses in an
 * active list. The sorted crossings yield filled spans, whose lengths add up in a coverage buffer
 * for the row. Pixels are visited row by row, left to right, after all samples of their row are
 * summed.
 */
#include "Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Heights sampled per pixel row, at 0.1, 0.3, 0.5, 0.7 and 0.9 of it; each contributes a fifth of
// the coverage.
constexpr int SubRows = 5;

struct Edge {
    float topY;
    float bottomY;
    float xAtTop;
    float slope; // change of x per unit of y
    int winding;
};

struct Crossing {
    float x;
    int winding;
};

} // namespace

void Rasterizer::Cover(const Path& path, int width, int height,
                       const std::function<void(int x, int y, float coverage)>& visit) {
    std::vector<Edge> edges;
    float minimumX = static_cast<float>(width);
    float maximumX = 0;
    float minimumY = static_cast<float>(height);
    float maximumY = 0;
    for (const auto& contour : path.Contours()) {
        for (std::size_t index = 0; index < contour.size(); ++index) {
            Vector2 start = contour[index];
            Vector2 end = contour[(index + 1) % contour.size()];
            minimumX = std::min(minimumX, start.x);
            maximumX = std::max(maximumX, start.x);
            minimumY = std::min(minimumY, start.y);
            maximumY = std::max(maximumY, start.y);
            // A horizontal edge adds no crossing, and its slope would divide by zero.
            if (start.y == end.y) {
                continue;
            }
            // The direction must be read before the swap below, which puts the upper end first and
            // so loses it.
            int winding = end.y > start.y ? 1 : -1;
            if (start.y > end.y) {
                std::swap(start, end);
            }
            edges.push_back({start.y, end.y, start.x, (end.x - start.x) / (end.y - start.y), winding});
        }
    }
    if (edges.empty()) {
        return;
    }
    int firstColumn = std::max(0, static_cast<int>(std::floor(minimumX)));
    int lastColumn = std::min(width - 1, static_cast<int>(std::floor(maximumX)));
    int firstRow = std::max(0, static_cast<int>(std::floor(minimumY)));
    int lastRow = std::min(height - 1, static_cast<int>(std::floor(maximumY)));
    if (firstColumn > lastColumn || firstRow > lastRow) {
        return;
    }
    std::sort(edges.begin(), edges.end(),
              [](const Edge& left, const Edge& right) { return left.topY < right.topY; });

    // One cell more than there are columns, because a span that ends exactly at the right border
    // writes its zero-length remainder there.
    std::vector<float> coverage(static_cast<std::size_t>(lastColumn - firstColumn + 2));
    // Points into the edge list, which must therefore not grow or be reordered from here on.
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::size_t nextEdge = 0;
    const float weight = 1.0f / SubRows;
    const float left = static_cast<float>(firstColumn);
    const float right = static_cast<float>(lastColumn + 1);

    // Adds one sample's span, with partial shares at its ends: from 2.25 to 4.5, column 2 gets
    // 0.75, column 3 gets 1 and column 4 gets 0.5, each times the weight. Clipping happens only
    // here, so that edges left of the area still count towards the winding.
    auto addSpan = [&](float from, float to) {
        from = std::clamp(from, left, right) - left;
        to = std::clamp(to, left, right) - left;
        if (to <= from) {
            return;
        }
        int first = static_cast<int>(from);
        int last = static_cast<int>(to);
        if (first == last) {
            coverage[static_cast<std::size_t>(first)] += (to - from) * weight;
            return;
        }
        coverage[static_cast<std::size_t>(first)] += (static_cast<float>(first + 1) - from) * weight;
        for (int column = first + 1; column < last; ++column) {
            coverage[static_cast<std::size_t>(column)] += weight;
        }
        coverage[static_cast<std::size_t>(last)] += (to - static_cast<float>(last)) * weight;
    };

    for (int row = firstRow; row <= lastRow; ++row) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        bool touched = false;
        for (int subRow = 0; subRow < SubRows; ++subRow) {
            float y = static_cast<float>(row) + (static_cast<float>(subRow) + 0.5f) * weight;
            while (nextEdge < edges.size() && edges[nextEdge].topY <= y) {
                active.push_back(&edges[nextEdge++]);
            }
            // An edge counts from its top up to but not including its bottom, so where one edge
            // ends and the next continues downwards, the shared point is crossed once, not twice.
            std::erase_if(active, [y](const Edge* edge) { return edge->bottomY <= y; });
            crossings.clear();
            for (const Edge* edge : active) {
                if (edge->topY <= y) {
                    crossings.push_back({edge->xAtTop + (y - edge->topY) * edge->slope, edge->winding});
                }
            }
            if (crossings.empty()) {
                continue;
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& first, const Crossing& second) { return first.x < second.x; });
            int winding = 0;
            float spanStart = 0;
            for (const Crossing& crossing : crossings) {
                int before = winding;
                winding += crossing.winding;
                // A span opens when the winding leaves zero and closes when it returns, so
                // overlapping shapes with windings 1, 2, 1, 0 give one span rather than two.
                if (before == 0 && winding != 0) {
                    spanStart = crossing.x;
                } else if (before != 0 && winding == 0) {
                    addSpan(spanStart, crossing.x);
                    touched = true;
                }
            }
        }
        if (!touched) {
            continue;
        }
        for (int column = firstColumn; column <= lastColumn; ++column) {
            float value = coverage[static_cast<std::size_t>(column - firstColumn)];
            // Skips pixels with next to no coverage, and caps the sum at 1, which rounding could
            // otherwise exceed.
            if (value > 0.0005f) {
                visit(column, row, std::min(value, 1.0f));
            }
        }
    }
}
