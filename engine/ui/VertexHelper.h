// The mesh a UI graphic builds: vertices plus triangles. Quads are added as
// corners 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left and the
// triangles (0, 1, 2) and (2, 3, 0), so the triangle stream holds 6 vertices
// per quad: stream j of quad k is mesh vertex 4k + j mod 6 for j mod 6 < 3,
// 4k + 3 for j mod 6 = 4; j mod 6 = 3 and 5 repeat corners 2 and 0.
#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color color = Color::White();
    Vector2 uv0;
    bool operator==(const UIVertex&) const = default;
};

class VertexHelper {
public:
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void Clear();

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddTriangle(int a, int b, int c);
    void AddQuad(const UIVertex& topLeft, const UIVertex& topRight, const UIVertex& bottomRight,
                 const UIVertex& bottomLeft);

    // Out-of-range indices log an error; Populate then leaves `out` as it was.
    void PopulateUIVertex(UIVertex& out, int index) const;
    void SetUIVertex(const UIVertex& v, int index);

    // Three vertices per triangle, in triangle order (a copy).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Writes an edited stream of a quad mesh back through the 6 → 4 map; the
    // repeated corners (j mod 6 = 3, 5) are not written.
    void WriteBackStream(const std::vector<UIVertex>& stream);
    // Mesh vertex of stream index j in a quad mesh; -1 for a repeated corner.
    static int StreamToMeshIndex(int j);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

// A component that edits a graphic's mesh each time it is rebuilt; called in
// component order among the enabled components on the graphic's object, after
// the graphic filled the helper.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace engine
