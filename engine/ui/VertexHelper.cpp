/*
 * Stores a mesh as a vertex array plus an index array and can unroll it into a triangle stream for
 * editing. Indices are checked on entry and vertices are removed only by Clear, together with the
 * indices, so unrolling needs no bounds checks.
 */
#include "engine/ui/VertexHelper.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

// The three vertices must be added first; one bad index drops the whole triangle.
void VertexHelper::AddTriangle(int a, int b, int c) {
    int n = currentVertCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
        LogError("VertexHelper.AddTriangle: index outside the " + std::to_string(n) + " vertices");
        return;
    }
    indices_.insert(indices_.end(), {a, b, c});
}

void VertexHelper::AddQuad(const UIVertex& topLeft, const UIVertex& topRight, const UIVertex& bottomRight,
                           const UIVertex& bottomLeft) {
    int start = currentVertCount();
    vertices_.insert(vertices_.end(), {topLeft, topRight, bottomRight, bottomLeft});
    // For a second quad start is 4, giving 4, 5, 6, 6, 7, 4.
    indices_.insert(indices_.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
}

void VertexHelper::PopulateUIVertex(UIVertex& out, int index) const {
    if (index < 0 || index >= currentVertCount()) {
        LogError("VertexHelper.PopulateUIVertex: no vertex " + std::to_string(index));
        return;
    }
    out = vertices_[static_cast<std::size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& v, int index) {
    if (index < 0 || index >= currentVertCount()) {
        LogError("VertexHelper.SetUIVertex: no vertex " + std::to_string(index));
        return;
    }
    vertices_[static_cast<std::size_t>(index)] = v;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (int i : indices_) stream.push_back(vertices_[static_cast<std::size_t>(i)]);
}

// Stream index 10 gives k = 1 and r = 4, so vertex 7; index 9 repeats vertex 6 and gives -1.
int VertexHelper::StreamToMeshIndex(int j) {
    if (j < 0) return -1;
    int k = j / 6, r = j % 6;
    if (r < 3) return 4 * k + r;
    if (r == 4) return 4 * k + 3;
    return -1;
}

// The vertex count stays the same. A short stream leaves later vertices alone, and an overlong one
// keeps what was written before the error.
void VertexHelper::WriteBackStream(const std::vector<UIVertex>& stream) {
    for (std::size_t j = 0; j < stream.size(); ++j) {
        int m = StreamToMeshIndex(static_cast<int>(j));
        if (m < 0) continue;
        if (m >= currentVertCount()) {
            LogError("VertexHelper.WriteBackStream: the stream is longer than the mesh");
            return;
        }
        vertices_[static_cast<std::size_t>(m)] = stream[j];
    }
}

}  // namespace engine
