// The OpenGL backend of the renderer: shaders, GPU copies of meshes and textures, the frame buffer, and the
// submission of the 3D view and the overlay.
//
// [SECTION] Shaders
// [SECTION] State
// [SECTION] Starting and stopping
// [SECTION] Uploads
// [SECTION] Drawing
// [SECTION] Reading back
#include "platform/render/GlRenderer.h"

#include "platform/render/FrameDamage.h"
#include "platform/render/GlApi.h"
#include "platform/render/OverlayCulling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

namespace engine {

// [SECTION] Shaders

namespace {

// Lighting is per vertex, as the game has always looked: base × (ambient + light × max(0, n·L)) + emission.
constexpr const char* kMeshVertexShader = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uLight;
uniform vec3 uTowardsLight;
uniform float uLit;
// The slice of the depth buffer of the draw's sorting order: (0.5 × its width, its centre), in window depth.
uniform vec2 uDepthSlice;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
    // Window depth d = 0.5 z/w + 0.5 goes to centre + (d - 0.5) × width: each higher sorting order lies
    // wholly in front of every lower one, with the depth test working as usual within an order.
    gl_Position.z = (2.0 * uDepthSlice.y - 1.0) * gl_Position.w + 2.0 * uDepthSlice.x * gl_Position.z;
    vec3 n = uNormalMatrix * aNormal;
    float len = length(n);
    float lambert = len > 1e-6 ? max(dot(n, uTowardsLight), 0.0) / len : 0.0;
    vec3 shade = mix(vec3(1.0), uAmbient + uLight * lambert, uLit);
    vColor = clamp(vec4(uColor.rgb * shade + uEmission, uColor.a), 0.0, 1.0);
    vUv = aUv;
}
)";

// Maps play-area pixels to clip space as position × uToClip.xy + uToClip.zw, with the values
// UseOverlayProgram sets. For a play area 800 wide the factor is 2/800 and the offset -1, so x = 0
// gives -1, 400 gives 0 and 800 gives 1. Y is not flipped: the origin is the bottom-left.
constexpr const char* kOverlayVertexShader = R"(
in vec2 aPosition;
in vec4 aColor;
in vec2 aUv;
uniform vec4 uToClip;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = vec4(aPosition * uToClip.xy + uToClip.zw, 0.0, 1.0);
    vColor = aColor;
    vUv = aUv;
}
)";

// The interpolated colour times the texture (the overlay uses a white pixel for flat colour).
constexpr const char* kTexturedFragmentShader = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTexture, vUv);
}
)";

// Flat colour: most of the 3D view and the overlay's plain shapes, which a software rasteriser shades faster
// without a texture fetch.
constexpr const char* kFlatFragmentShader = R"(
in vec4 vColor;
in vec2 vUv;
out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

// Position and normal take three floats each and the uv two: 8 × 4 = 32 bytes without padding. A
// new member changes the stride, so the attribute pointers in Upload and the shader inputs must
// change with it.
static_assert(sizeof(MeshVertex) == 32, "mesh vertices are uploaded as they are");
// Two floats of position, four colour bytes and two floats of uv: 8 + 4 + 8 = 20 bytes, matching
// the three attributes set up in Start.
static_assert(sizeof(DrawVertex) == 20, "overlay vertices are uploaded as they are");

// The GPU copy of one mesh. The weak source does not keep the mesh alive; it tells whether the
// entry still belongs to the mesh now at that address, and lets CollectUnused find entries whose
// mesh is gone.
struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    // Compared together with indexCount to notice a mesh that has changed. The contents are not
    // compared, so different vertices with the same counts need a new Mesh object to be uploaded.
    std::size_t vertexCount = 0;
};

// The GPU copy of one texture. The version is the one whose pixels were uploaded last; a different
// Version() on the source makes Upload send them again under the same GL name.
struct GpuTexture {
    std::weak_ptr<const Texture> source;
    GLuint texture = 0;
    std::uint32_t version = 0;
};

// A linked mesh shader and its uniform locations. A location of -1 means the program has no such
// uniform, as with uTexture in the flat variant; GL ignores values set at -1.
struct MeshProgram {
    GLuint program = 0;
    GLint model = -1, viewProjection = -1, normalMatrix = -1, color = -1, emission = -1, ambient = -1,
          light = -1, towardsLight = -1, lit = -1, texture = -1, depthSlice = -1;
};

// A frame buffer drawn into (multisampled when samples > 1), and the plain one it resolves to. The plain
// colour is a texture, which the window's copy draws from.
struct FrameBuffers {
    // With several samples, color is the multisampled renderbuffer attached to frame. With one
    // sample it stays 0 and texture is attached to frame directly.
    GLuint frame = 0, color = 0, depth = 0;
    // The buffer resolved exists only with several samples; texture is then its colour. Either way
    // texture ends up holding the finished picture that CopyToWindow draws from.
    GLuint resolved = 0, texture = 0;
    int width = 0, height = 0, samples = 1;
    // Counts the times the buffers were made: kept pixels are lost each time.
    int generation = 0;
    // ReadPixels cannot read a multisampled buffer, so the resolved one is read there; it is
    // current only after Resolve.
    GLuint ReadFrom() const { return samples > 1 ? resolved : frame; }
};

// As MeshProgram, for the overlay; texture stays -1 in the flat variant.
struct OverlayProgram {
    GLuint program = 0;
    GLint toClip = -1, texture = -1;
};

} // namespace

// [SECTION] State

struct GlRenderer::State {
    // The entry points of the context that was current in Start. Methods that call through it need
    // that context current.
    GlApi gl;
    // Chooses the version header in Compile, so it must be set before the first Link.
    bool es = false;
    // Samples a pixel wanted for frames presented every frame, and for stills (screenshots).
    int frameSamples = 1;
    // Between 1 and the driver's maximum once Start has run. MakeFrameBuffers may still settle for
    // fewer, which FrameBuffers::samples then records.
    int stillSamples = 1;
    std::string description;
    // Flat colour, textured.
    MeshProgram meshPrograms[2];
    // Indexed by whether a command has a texture: 0 flat, 1 textured. CopyToWindow borrows the
    // textured one.
    OverlayProgram overlayPrograms[2];
    GLuint white = 0;
    // The overlay's vertex array and its two buffers, refilled by UploadOverlay on each Draw.
    GLuint overlayArray = 0, overlayVertices = 0, overlayIndices = 0;
    // The same layout for the window copy. The indices are written once in Start, the four corners
    // on each copy.
    GLuint copyArray = 0, copyVertices = 0, copyIndices = 0;
    // What every frame is drawn into, what stills are drawn into, and which of them was drawn last (none:
    // the window's own frame buffer, or nothing yet).
    FrameBuffers frames, stills;
    // Points at frames or stills in this same State. While it is null, CopyToWindow does nothing
    // and GlRenderer::Read returns false.
    FrameBuffers* drawnInto = nullptr;
    bool windowHasDepth = false;
    // Frames drawn every frame so far (stills not counted).
    std::uint64_t liveFrames = 0;
    // Frames shown every frame redraw only where their draws changed (see FrameDamage).
    FrameDamage damage;
    // When false, Draw still compares frames but ignores the answer and draws everything.
    bool partialRedraw = true;
    int damagedGeneration = -1;
    // The redrawn share of the play area in the last Draw that got as far as drawing: 1 for a
    // whole frame, 0 when nothing changed.
    double redrawnFraction = 1;
    // Keyed by address, which a later mesh may reuse, so an entry counts only after its weak
    // source has been checked. The weak source also means the cache never extends a mesh's life.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    // Counts repeated uploads of a changed mesh as well as first ones.
    std::size_t meshUploads = 0;
    bool drawn = false;
    // Per frame, kept to spare allocations: each draw's depth slice, and the order draws are submitted in.
    std::vector<int> slices;
    // Indices into the scene's draw list. The list itself keeps its order, since slices and the
    // damage bounds are looked up by the same index.
    std::vector<std::size_t> submission;
    // What of the overlay is painted over by opaque quads; where the indices of the commands drawn in part
    // start in the element buffer.
    OverlayCulling culling;
    // Counted in indices, not bytes. It equals the length of the overlay's own index list, behind
    // which the culled ones are stored.
    std::size_t culledIndexBase = 0;

    // Compiles one shader from the version header plus the body. Returns 0 on failure, with the
    // driver's log in *error if error is not null; the failed shader is already deleted then.
    GLuint Compile(GLenum type, const char* body, std::string* error);
    GLuint Link(const char* vertexBody, const char* fragmentBody,
                std::initializer_list<const char*> attributes, std::string* error);
    bool MakeMeshProgram(MeshProgram& m, const char* fragmentBody, std::string* error);
    bool MakeFrameBuffers(FrameBuffers& f, int wantedSamples, int width, int height);
    void FreeFrameBuffers(FrameBuffers& f);
    // Returns the mesh's GPU copy, uploading it when the entry is new, belongs to another mesh or
    // has different counts. The pointer stays valid while other meshes are added, until
    // CollectUnused or Stop removes the entry. An upload leaves that mesh's vertex array bound.
    const GpuMesh* Upload(const MeshHandle& mesh);
    GLuint Upload(const TextureHandle& texture);
    // `region`: only the draws that may land in it, clipped to it (null: everything).
    void DrawScene(const SceneDrawList& scene, const PixelRect* region, const GlTarget& target);
    void DrawOverlay(const DrawList& overlay, const GlTarget& target, const PixelRect* region);
    // The overlay's vertices and indices (those of the commands drawn in part after the list's own) into
    // their buffers.
    void UploadOverlay(const DrawList& overlay);
    void UseOverlayProgram(const OverlayProgram& program, const GlTarget& target);
    // The scissor of an overlay command within `region` (null: the play area), in play-area pixels; false
    // when it leaves nothing.
    bool OverlayScissor(const DrawCommand& command, const GlTarget& target, const PixelRect* region, int& x0,
                        int& y0, int& x1, int& y1) const;

    void Resolve(const FrameBuffers& f);
    bool Read(const FrameBuffers& f, std::vector<std::uint8_t>& rgba, int& width, int& height);
};

// Constructor and destructor are defined here because State is a complete type only from this
// point on.
GlRenderer::GlRenderer() = default;
// Makes no GL call, as State has no destructor that frees its GL names. Call Stop first, while the
// context is current, to delete the GPU objects.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::IsStarted() const {
    return _s != nullptr;
}
// Once the live frame buffers exist this is the count they really got, which may be lower than
// asked: with 8 wanted and refused but 4 accepted, the answer goes from 8 to 4.
int GlRenderer::Samples() const {
    return !_s ? 1 : _s->frames.frame ? _s->frames.samples : _s->frameSamples;
}
int GlRenderer::StillSamples() const {
    return _s ? _s->stillSamples : 1;
}
std::string GlRenderer::Description() const {
    return _s ? _s->description : std::string();
}
std::size_t GlRenderer::MeshUploads() const {
    return _s ? _s->meshUploads : 0;
}

// [SECTION] Starting and stopping

GLuint GlRenderer::State::Compile(GLenum type, const char* body, std::string* error) {
    // GLSL requires the version directive before anything else, which is why it is not in the
    // bodies. ES has no default float precision in fragment shaders, so its header also declares
    // one.
    const char* header = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    // GL joins the strings in order; the null length array in ShaderSource means each one is
    // null-terminated.
    const char* sources[2] = {header, body};
    GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 2, sources, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Longer logs are cut to 511 characters and a terminator.
        char log[512] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error)
            *error = std::string("a shader did not compile: ") + log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles both shaders and links them, returning 0 on failure with nothing left allocated. The
// order of attributes decides their locations, so it must match the indices given to
// VertexAttribPointer.
GLuint GlRenderer::State::Link(const char* vertexBody, const char* fragmentBody,
                               std::initializer_list<const char*> attributes, std::string* error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody, error);
    // Skipped after a failed vertex shader, so *error keeps that first message.
    GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentBody, error) : 0;
    if (!fragment) {
        if (vertex)
            gl.DeleteShader(vertex);
        return 0;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    // The first name gets location 0, the next 1, and so on. Bindings take effect only at the next
    // link, so they have to come before LinkProgram.
    GLuint location = 0;
    for (const char* attribute : attributes)
        gl.BindAttribLocation(program, location++, attribute);
    gl.LinkProgram(program);
    // A shader attached to a program is only marked for deletion; GL frees it when the program
    // goes.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        if (error)
            *error = std::string("the shaders did not link: ") + log;
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

// Builds everything in a local State and hands it to _s only at the end, so any failure leaves the
// renderer not started. The context must be current. A running renderer is stopped first, and that
// also happens when the new start then fails.
bool GlRenderer::Start(void* (*lookup)(const char*), bool es, int samples, std::string* error) {
    Stop();
    auto s = std::make_unique<State>();
    std::string missing;
    if (!s->gl.Load(lookup, &missing)) {
        if (error)
            *error = "the OpenGL driver lacks " + missing;
        return false;
    }
    GlApi& gl = s->gl;
    s->es = es;
    // GetString may return null, from which a std::string must not be built.
    auto text = [&](GLenum name) {
        const GLubyte* value = gl.GetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("unknown");
    };
    s->description = std::string(es ? "OpenGL ES " : "OpenGL ") + text(GL_VERSION) + ", " + text(GL_RENDERER);

    // Flat colour, textured (as the mesh programs).
    for (int textured = 0; textured < 2; ++textured)
        s->overlayPrograms[textured].program =
            s->Link(kOverlayVertexShader, textured ? kTexturedFragmentShader : kFlatFragmentShader,
                    {"aPosition", "aColor", "aUv"}, error);
    // Evaluated left to right: the mesh programs are linked only if both overlay programs are
    // there, and the textured one only if the flat one succeeded.
    if (!s->overlayPrograms[0].program || !s->overlayPrograms[1].program ||
        !s->MakeMeshProgram(s->meshPrograms[0], kFlatFragmentShader, error) ||
        !s->MakeMeshProgram(s->meshPrograms[1], kTexturedFragmentShader, error)) {
        // Dropping the local State would not delete these programs, so those that did link are
        // deleted by hand.
        for (GLuint program : {s->overlayPrograms[0].program, s->overlayPrograms[1].program,
                               s->meshPrograms[0].program, s->meshPrograms[1].program})
            if (program)
                gl.DeleteProgram(program);
        return false;
    }
    for (OverlayProgram& program : s->overlayPrograms) {
        program.toClip = gl.GetUniformLocation(program.program, "uToClip");
        program.texture = gl.GetUniformLocation(program.program, "uTexture");
    }

    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &s->white);
    gl.BindTexture(GL_TEXTURE_2D, s->white);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    // The overlay's vertices, and the window copy's quad, in the same layout.
    auto overlayLayout = [&gl](GLuint& array, GLuint& vertices, GLuint& indices) {
        gl.GenVertexArrays(1, &array);
        gl.GenBuffers(1, &vertices);
        gl.GenBuffers(1, &indices);
        gl.BindVertexArray(array);
        gl.BindBuffer(GL_ARRAY_BUFFER, vertices);
        // The element buffer binding is recorded in the vertex array bound above, and
        // VertexAttribPointer records the array buffer. Drawing later needs only the vertex array
        // bound.
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
        gl.EnableVertexAttribArray(1);
        // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
        gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                               reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
    };
    overlayLayout(s->overlayArray, s->overlayVertices, s->overlayIndices);
    // Must come after the overlay's layout: it leaves the copy's vertex array bound, so the quad's
    // indices below go into copyIndices.
    overlayLayout(s->copyArray, s->copyVertices, s->copyIndices);
    const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    gl.BindVertexArray(0);

    GLint maxSamples = 0;
    gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The inner max keeps the upper limit at 1 or more, as std::clamp needs its limits in order.
    // With a driver maximum of 4, a request for 8 gives 4 and a request for 0 gives 1.
    s->stillSamples = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
    // A software rasteriser pays for every sample on the CPU: its frames go without, its stills keep them.
    const std::string renderer = text(GL_RENDERER);
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("SWR") != std::string::npos;
    s->frameSamples = software ? 1 : s->stillSamples;
    // Rows are tightly packed in both directions, which is how the pixel vectors here are laid
    // out.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    _s = std::move(s);
    return true;
}

// Both mesh programs share the vertex shader and attribute order, so one vertex array per mesh
// serves either.
bool GlRenderer::State::MakeMeshProgram(MeshProgram& m, const char* fragmentBody, std::string* error) {
    m.program = Link(kMeshVertexShader, fragmentBody, {"aPosition", "aNormal", "aUv"}, error);
    if (!m.program)
        return false;
    m.model = gl.GetUniformLocation(m.program, "uModel");
    m.viewProjection = gl.GetUniformLocation(m.program, "uViewProjection");
    m.normalMatrix = gl.GetUniformLocation(m.program, "uNormalMatrix");
    m.color = gl.GetUniformLocation(m.program, "uColor");
    m.emission = gl.GetUniformLocation(m.program, "uEmission");
    m.ambient = gl.GetUniformLocation(m.program, "uAmbient");
    m.light = gl.GetUniformLocation(m.program, "uLight");
    m.towardsLight = gl.GetUniformLocation(m.program, "uTowardsLight");
    m.lit = gl.GetUniformLocation(m.program, "uLit");
    m.texture = gl.GetUniformLocation(m.program, "uTexture");
    m.depthSlice = gl.GetUniformLocation(m.program, "uDepthSlice");
    return true;
}

// Works on half-built or empty buffers, because GL ignores the name 0 when deleting. Resetting the
// names afterwards keeps a second call from deleting names GL may have reused.
void GlRenderer::State::FreeFrameBuffers(FrameBuffers& f) {
    GLuint buffers[2] = {f.frame, f.resolved};
    gl.DeleteFramebuffers(2, buffers);
    GLuint images[2] = {f.color, f.depth};
    gl.DeleteRenderbuffers(2, images);
    gl.DeleteTextures(1, &f.texture);
    f = {};
}

// Makes f fit the given size, keeping it when the size is unchanged. The wanted sample count is
// not compared: frames and stills are each asked for with one count, fixed by Start. On failure f
// is left empty and false is returned, so a later call tries again.
bool GlRenderer::State::MakeFrameBuffers(FrameBuffers& f, int wantedSamples, int width, int height) {
    if (f.frame && width == f.width && height == f.height)
        return true;
    FreeFrameBuffers(f);
    // Makes one framebuffer with a colour image and, if asked, a depth image. The sample count
    // decides whether the colour goes to f.color or f.texture, so one multisampled and one plain
    // call on the same f do not overwrite each other.
    auto make = [&](int sampleCount, bool depth, GLuint& buffer, GLuint* depthImage) {
        gl.GenFramebuffers(1, &buffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, buffer);
        if (sampleCount > 1) {
            gl.GenRenderbuffers(1, &f.color);
            gl.BindRenderbuffer(GL_RENDERBUFFER, f.color);
            gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, GL_RGBA8, width, height);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, f.color);
        } else {
            gl.GenTextures(1, &f.texture);
            gl.BindTexture(GL_TEXTURE_2D, f.texture);
            // GL's default minifying filter expects mipmaps; with only one level the texture would
            // be incomplete and could not be sampled properly.
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            gl.BindTexture(GL_TEXTURE_2D, 0);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, f.texture, 0);
        }
        if (depth) {
            gl.GenRenderbuffers(1, depthImage);
            gl.BindRenderbuffer(GL_RENDERBUFFER, *depthImage);
            // Zero samples asks for ordinary single-sampled storage, so the function list needs no
            // separate call for it.
            gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount > 1 ? sampleCount : 0,
                                              GL_DEPTH_COMPONENT24, width, height);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *depthImage);
        }
        return gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    // Fewer samples, down to none, when the driver refuses a multisampled buffer of this size.
    int samples = wantedSamples;
    // Halves on each refusal: 8 tries 8, 4, 2 and then 1, and a failure at 1 ends the loop with
    // false.
    for (;; samples = samples > 1 ? samples / 2 : 0) {
        if (make(samples, true, f.frame, &f.depth))
            break;
        // The next attempt generates new names, so those of the refused one are deleted first.
        FreeFrameBuffers(f);
        if (samples <= 1)
            return false;
    }
    f.samples = std::max(samples, 1);
    // The multisampled colour cannot be sampled as a plain texture, so a second buffer takes the
    // resolved picture. It holds colour only and needs no depth.
    if (f.samples > 1 && !make(1, false, f.resolved, nullptr)) {
        FreeFrameBuffers(f);
        return false;
    }
    f.width = width;
    f.height = height;
    ++f.generation;
    return true;
}

// Deletes every GL object the State names, so the context must still be current. Does nothing when
// not started, which lets Start call it unconditionally.
void GlRenderer::Stop() {
    if (!_s)
        return;
    State& s = *_s;
    GlApi& gl = s.gl;
    for (auto& [key, mesh] : s.meshes) {
        gl.DeleteVertexArrays(1, &mesh.vertexArray);
        GLuint buffers[2] = {mesh.vertices, mesh.indices};
        gl.DeleteBuffers(2, buffers);
    }
    for (auto& [id, texture] : s.textures)
        gl.DeleteTextures(1, &texture.texture);
    gl.DeleteTextures(1, &s.white);
    GLuint arrays[2] = {s.overlayArray, s.copyArray};
    gl.DeleteVertexArrays(2, arrays);
    GLuint buffers[4] = {s.overlayVertices, s.overlayIndices, s.copyVertices, s.copyIndices};
    gl.DeleteBuffers(4, buffers);
    for (const MeshProgram& program : s.meshPrograms)
        gl.DeleteProgram(program.program);
    for (const OverlayProgram& program : s.overlayPrograms)
        gl.DeleteProgram(program.program);
    s.FreeFrameBuffers(s.frames);
    s.FreeFrameBuffers(s.stills);
    _s.reset();
}

// Forgets the State without a GL call, for a context that is already gone and whose objects went
// with it. With a living context the objects would stay allocated; use Stop there.
void GlRenderer::Abandon() {
    _s.reset();
}

// [SECTION] Uploads

const GpuMesh* GlRenderer::State::Upload(const MeshHandle& mesh) {
    // Creates an empty entry for a new address; a vertexArray of 0 marks it as never uploaded.
    GpuMesh& gpu = meshes[mesh.get()];
    // The same address may be a newer mesh once the old one is gone.
    if (gpu.vertexArray && gpu.source.lock() == mesh && gpu.vertexCount == mesh->vertices.size() &&
        gpu.indexCount == static_cast<GLsizei>(mesh->indices.size()))
        return &gpu;
    // A replaced or changed mesh keeps the GL names of its entry and only gets new contents.
    if (!gpu.vertexArray) {
        gl.GenVertexArrays(1, &gpu.vertexArray);
        gl.GenBuffers(1, &gpu.vertices);
        gl.GenBuffers(1, &gpu.indices);
    }
    // Bound before the buffers, since the element buffer and the attribute pointers are recorded
    // in whichever vertex array is bound.
    gl.BindVertexArray(gpu.vertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                  mesh->vertices.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                  GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    gpu.source = mesh;
    gpu.vertexCount = mesh->vertices.size();
    gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
    ++meshUploads;
    return &gpu;
}

// Returns the GL name for a texture, uploading its pixels when they are new or its version has
// changed. A cached texture is returned without being bound, so callers bind the result
// themselves.
GLuint GlRenderer::State::Upload(const TextureHandle& texture) {
    if (!texture)
        return white;
    GpuTexture& gpu = textures[texture->Id()];
    if (gpu.texture && gpu.version == texture->Version())
        return gpu.texture;
    if (!gpu.texture) {
        // Filter and wrapping are set only when the GL texture is made; a later version of the
        // same texture replaces its pixels and size, not these.
        gl.GenTextures(1, &gpu.texture);
        gl.BindTexture(GL_TEXTURE_2D, gpu.texture);
        const GLint filter = texture->Filter() == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gpu.source = texture;
    } else {
        gl.BindTexture(GL_TEXTURE_2D, gpu.texture);
    }
    // Redefines the whole image instead of updating it in place, so a new version may have another
    // size.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, texture->Pixels().data());
    gpu.version = texture->Version();
    return gpu.texture;
}

// Frees the GPU copies whose mesh or texture no longer exists; the context must be current. The
// damage records hold handles too, so something last drawn in a live frame expires only once later
// live frames have replaced those records.
void GlRenderer::CollectUnused() {
    if (!_s)
        return;
    State& s = *_s;
    for (auto it = s.meshes.begin(); it != s.meshes.end();) {
        if (it->second.source.expired()) {
            s.gl.DeleteVertexArrays(1, &it->second.vertexArray);
            GLuint buffers[2] = {it->second.vertices, it->second.indices};
            s.gl.DeleteBuffers(2, buffers);
            // Erasing returns the next entry, so the iterator advances only in the other branch.
            it = s.meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        if (it->second.source.expired()) {
            s.gl.DeleteTextures(1, &it->second.texture);
            it = s.textures.erase(it);
        } else {
            ++it;
        }
    }
}

// [SECTION] Drawing

namespace {

// The xyz part of a column in a column-major matrix: column 1 reads m[4], m[5] and m[6]. For
// columns 0 to 2 this is where the transform sends that axis.
Vector3 Column(const Matrix4x4& m, int column) {
    return {m.m[column * 4 + 0], m.m[column * 4 + 1], m.m[column * 4 + 2]};
}

} // namespace

// Draws the scene into the bound framebuffer; Draw calls it once for a whole frame or once per
// damaged area. With a region, the caller must have enabled the scissor test and run
// FrameDamage::Compare on this same scene, since the bounds are looked up by draw index. GL state
// is tracked in locals, so changes are sent only when a draw needs them.
void GlRenderer::State::DrawScene(const SceneDrawList& scene, const PixelRect* region,
                                  const GlTarget& target) {
    const SceneView& view = scene.View();
    const Matrix4x4 viewProjection = view.projection * view.worldToView;
    const SceneLighting& lighting = view.lighting;
    // The shader's dot product needs the vector towards the light, the reverse of the direction it
    // shines in.
    const Vector3 towards = -lighting.direction.Normalized();
    // Uniform values belong to a program, so both variants need them set.
    for (const MeshProgram& p : meshPrograms) {
        gl.UseProgram(p.program);
        gl.UniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
        gl.Uniform3f(p.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
        gl.Uniform3f(p.light, lighting.color.r * lighting.intensity, lighting.color.g * lighting.intensity,
                     lighting.color.b * lighting.intensity);
        gl.Uniform3f(p.towardsLight, towards.x, towards.y, towards.z);
        if (p.texture >= 0)
            gl.Uniform1i(p.texture, 0);
    }
    gl.ActiveTexture(GL_TEXTURE0);
    const MeshProgram* current = nullptr;

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    bool blending = false, culling = false;
    // Neither GL_CW nor GL_CCW, so the first draw always sets its winding.
    GLenum front = 0;
    GLuint boundTexture = 0, boundArray = 0;
    // Each sorting order gets its own slice of the depth range, higher orders nearer: drawn over everything
    // of a lower order, without clearing the depth buffer between them. Since the slices already decide
    // what lies over what, the opaque draws go highest order first (each order near to far): what the
    // foreground covers is then rejected by the depth test instead of shaded and overdrawn. The
    // transparent draws follow in the list's order, blended over whatever opaque lies behind them.
    const std::vector<SceneDraw>& draws = scene.Draws();
    slices.resize(draws.size());
    submission.clear();
    int orders = 0;
    // Numbers the runs of equal sorting order, relying on the list being sorted by it. Orders -1,
    // -1, 0, 5 give slices 0, 0, 1, 2 and three orders, so gaps between the values cost no depth
    // range.
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (i == 0 || draws[i].sortingOrder != draws[i - 1].sortingOrder)
            ++orders;
        slices[i] = orders - 1;
    }
    // Walks the runs from the back but each run forwards. In the example of four draws, all
    // opaque, the submission is 3, 2, 0, 1.
    for (std::size_t begin = draws.size(); begin > 0;) {
        const std::size_t end = begin;
        while (begin > 0 && slices[begin - 1] == slices[end - 1])
            --begin;
        for (std::size_t i = begin; i < end; ++i)
            if (!draws[i].transparent)
                submission.push_back(i);
    }
    for (std::size_t i = 0; i < draws.size(); ++i)
        if (draws[i].transparent)
            submission.push_back(i);
    // The max avoids dividing by zero for an empty list. With three orders a slice is 1/3 wide;
    // slice 0 has its centre at 0.833 and covers 0.667 to 1, and slice 2 covers 0 to 0.333,
    // nearest the viewer.
    const float sliceWidth = 1.0f / static_cast<float>(std::max(orders, 1));
    int slice = -1;
    // Regions are in play-area pixels while the scissor counts from the target's corner, hence the
    // offset by viewX and viewY.
    if (region)
        gl.Scissor(target.viewX + region->x0, target.viewY + region->y0, region->x1 - region->x0,
                   region->y1 - region->y0);
    for (std::size_t index : submission) {
        const SceneDraw& draw = draws[index];
        if (region && !damage.SceneBounds()[index].Meets(*region))
            continue;
        // Also runs when the transparent draws begin, as they go back to the lowest order among
        // them and climb again.
        if (slices[index] != slice) {
            slice = slices[index];
            // The lowest order at the far end of the range.
            const float centre = 1.0f - (static_cast<float>(slice) + 0.5f) * sliceWidth;
            for (const MeshProgram& program : meshPrograms) {
                gl.UseProgram(program.program);
                gl.Uniform2f(program.depthSlice, 0.5f * sliceWidth, centre);
            }
            // The loop leaves the textured program in use, so the draw below has to select its own
            // again.
            current = nullptr;
        }
        if (draw.transparent != blending) {
            blending = draw.transparent;
            if (blending)
                gl.Enable(GL_BLEND);
            else
                gl.Disable(GL_BLEND);
        }
        // Transparent draws are tested against depth but do not write it, so one does not hide
        // another drawn after it.
        gl.DepthMask(blending ? GL_FALSE : GL_TRUE);
        const bool cull = draw.material.cull == CullMode::Back;
        if (cull != culling) {
            culling = cull;
            if (culling)
                gl.Enable(GL_CULL_FACE);
            else
                gl.Disable(GL_CULL_FACE);
        }
        // Fronts run clockwise on screen; a mirroring transform turns that around.
        const GLenum wantedFront = draw.mirrored ? GL_CCW : GL_CW;
        if (wantedFront != front) {
            front = wantedFront;
            gl.FrontFace(front);
        }
        const MeshProgram& p = meshPrograms[draw.material.texture ? 1 : 0];
        if (&p != current) {
            current = &p;
            gl.UseProgram(p.program);
        }
        if (draw.material.texture) {
            const GLuint texture = Upload(draw.material.texture);
            if (texture != boundTexture) {
                boundTexture = texture;
                gl.BindTexture(GL_TEXTURE_2D, texture);
            }
        }
        const GpuMesh* gpu = Upload(draw.mesh);
        if (gpu->vertexArray != boundArray) {
            boundArray = gpu->vertexArray;
            gl.BindVertexArray(boundArray);
        }
        // Normals go through the inverse transpose, which is the cofactor matrix over the determinant; the
        // shader normalises, so only the determinant's sign matters.
        const Matrix4x4& model = draw.localToWorld;
        const Vector3 x = Column(model, 0), y = Column(model, 1), z = Column(model, 2);
        // For a scale of (2, 1, 1) the cross products give the diagonal 1, 2, 2. The inverse
        // transpose is 0.5, 1, 1, the same directions at half the length, and no division is
        // needed that could fail on a flattened transform.
        Vector3 cofactors[3] = {Vector3::Cross(y, z), Vector3::Cross(z, x), Vector3::Cross(x, y)};
        // A mirroring transform has a negative determinant, which would leave the normals pointing
        // inwards.
        if (draw.mirrored)
            for (Vector3& c : cofactors)
                c = -c;
        // The cofactor vectors are the columns, stored one after another as GL expects without
        // transposing.
        const float normalMatrix[9] = {cofactors[0].x, cofactors[0].y, cofactors[0].z,
                                       cofactors[1].x, cofactors[1].y, cofactors[1].z,
                                       cofactors[2].x, cofactors[2].y, cofactors[2].z};
        gl.UniformMatrix4fv(p.model, 1, GL_FALSE, model.m);
        gl.UniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normalMatrix);
        const Material& material = draw.material;
        gl.Uniform4f(p.color, material.color.r, material.color.g, material.color.b, material.color.a);
        gl.Uniform3f(p.emission, material.emission.r, material.emission.g, material.emission.b);
        gl.Uniform1f(p.lit, material.shading == Shading::Lit ? 1.0f : 0.0f);
        gl.DrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    // Unbound so that a later element buffer binding cannot be recorded in the last mesh's vertex
    // array.
    gl.BindVertexArray(0);
    // Clearing depth obeys this mask. After a transparent last draw, the next damaged area would
    // otherwise keep its old depth values.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
}

// Fills the overlay's buffers once per Draw, shared by all damaged areas. OverlayCulling::Find
// must have run before. With 600 own indices and 30 culled ones, the buffer holds 630 and
// culledIndexBase is 600.
void GlRenderer::State::UploadOverlay(const DrawList& overlay) {
    gl.BindVertexArray(overlayArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, overlayVertices);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.Vertices().size() * sizeof(DrawVertex)),
                  overlay.Vertices().data(), GL_STREAM_DRAW);
    const std::vector<std::uint32_t>& indices = overlay.Indices();
    const std::vector<std::uint32_t>& culled = culling.Indices();
    culledIndexBase = indices.size();
    // Null data only reserves room for both lists, which the two calls below then fill one behind
    // the other.
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>((indices.size() + culled.size()) * sizeof(std::uint32_t)), nullptr,
                  GL_STREAM_DRAW);
    gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data());
    gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(indices.size() * sizeof(std::uint32_t)),
                     static_cast<GLsizeiptr>(culled.size() * sizeof(std::uint32_t)), culled.data());
    gl.BindVertexArray(0);
}

// Sets the scale on every switch, not once, because the play area can change size and CopyToWindow
// uses the textured program with the whole window's size.
void GlRenderer::State::UseOverlayProgram(const OverlayProgram& program, const GlTarget& target) {
    gl.UseProgram(program.program);
    gl.Uniform4f(program.toClip, 2.0f / static_cast<float>(target.viewWidth),
                 2.0f / static_cast<float>(target.viewHeight), -1.0f, -1.0f);
    if (program.texture >= 0)
        gl.Uniform1i(program.texture, 0);
}

// Intersects the play area or region with the command's clip. Lower edges round down and upper
// ones up, so partly covered pixels stay in: a clip at x = 10.4 with width 5.2 ends at 15.6 and
// gives 10 to 16.
bool GlRenderer::State::OverlayScissor(const DrawCommand& command, const GlTarget& target,
                                       const PixelRect* region, int& x0, int& y0, int& x1, int& y1) const {
    x0 = 0, y0 = 0, x1 = target.viewWidth, y1 = target.viewHeight;
    if (region) {
        x0 = region->x0;
        y0 = region->y0;
        x1 = region->x1;
        y1 = region->y1;
    }
    if (command.clipped) {
        x0 = std::max(x0, static_cast<int>(std::floor(command.clip.x)));
        y0 = std::max(y0, static_cast<int>(std::floor(command.clip.y)));
        x1 = std::min(x1, static_cast<int>(std::ceil(command.clip.x + command.clip.width)));
        y1 = std::min(y1, static_cast<int>(std::ceil(command.clip.y + command.clip.height)));
    }
    return x1 > x0 && y1 > y0;
}

// Paints the commands in list order, which decides what lies on top, as there is no depth test
// here. Needs UploadOverlay for the same list first, and with a region also the bounds from
// Compare. The scissor test is off again when it has drawn.
void GlRenderer::State::DrawOverlay(const DrawList& overlay, const GlTarget& target,
                                    const PixelRect* region) {
    if (overlay.IsEmpty())
        return;
    gl.ActiveTexture(GL_TEXTURE0);
    gl.Enable(GL_BLEND);
    gl.BindVertexArray(overlayArray);
    // Nothing of the overlay reaches the bars.
    gl.Enable(GL_SCISSOR_TEST);
    GLuint boundTexture = 0;
    const OverlayProgram* current = nullptr;
    for (std::size_t index = 0; index < overlay.Commands().size(); ++index) {
        const DrawCommand& command = overlay.Commands()[index];
        // What an opaque quad further on leaves of it.
        const OverlayCulling::Range& range = culling.Ranges()[index];
        // A count of 0 means later opaque quads cover the command completely.
        if (range.count == 0 || (region && !damage.OverlayBounds()[index].Meets(*region)))
            continue;
        int x0, y0, x1, y1;
        if (!OverlayScissor(command, target, region, x0, y0, x1, y1))
            continue;
        gl.Scissor(target.viewX + x0, target.viewY + y0, x1 - x0, y1 - y0);
        const OverlayProgram& program = overlayPrograms[command.texture ? 1 : 0];
        if (&program != current) {
            current = &program;
            UseOverlayProgram(program, target);
        }
        if (command.texture) {
            const GLuint texture = Upload(command.texture);
            if (texture != boundTexture) {
                boundTexture = texture;
                gl.BindTexture(GL_TEXTURE_2D, texture);
            }
        }
        // A command drawn whole uses its own indices; one drawn in part uses those stored behind
        // the list. With a base of 600, a culled offset of 6 starts at index 606, which is byte
        // 2424 for the call below.
        const std::size_t first = range.offset + (range.ownIndices ? 0 : culledIndexBase);
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * 4));
    }
    gl.Disable(GL_SCISSOR_TEST);
    gl.BindVertexArray(0);
}

// Draws one frame: picks the target, finds what changed, uploads the overlay, then clears and
// draws the scene with the overlay over it, whole or area by area. Stills have their own buffers
// and skip the comparison, so a screenshot between two live frames does not disturb what the next
// one is compared with. CopyToWindow then shows the result.
void GlRenderer::Draw(const SceneDrawList& scene, const DrawList& overlay, Color clear,
                      const GlTarget& target, bool still) {
    if (!_s)
        return;
    State& s = *_s;
    GlApi& gl = s.gl;
    FrameBuffers& f = still ? s.stills : s.frames;
    // Stays null if the buffers cannot be made, so a failed Draw is not copied or read as if it
    // had succeeded.
    s.drawnInto = nullptr;
    // Only the first frame shown goes straight into the window: the window's pixels are not kept from one
    // frame to the next, and later frames redraw only what changed.
    const bool intoWindow = !still && s.windowHasDepth && s.frameSamples <= 1 && s.liveFrames == 0;
    // A window may be reported with no area, for which no buffers can be made.
    const int width = std::max(target.width, 1), height = std::max(target.height, 1);
    if (!intoWindow && !s.MakeFrameBuffers(f, still ? s.stillSamples : s.frameSamples, width, height))
        return;
    // Stills are drawn whole; frames shown every frame keep what has not changed since the last one.
    FrameDamage::Result damage = FrameDamage::Result::Everything;
    if (!still) {
        ++s.liveFrames;
        if (intoWindow || s.damagedGeneration != f.generation)
            s.damage.Forget();
        s.damagedGeneration = intoWindow ? -1 : f.generation;
        // Runs even when partial redraw is off, so the kept records always describe the frame last
        // drawn and partial redraw can be switched on again at any time.
        damage = s.damage.Compare(scene, overlay, clear, target.viewWidth, target.viewHeight, width, height);
        if (!s.partialRedraw)
            damage = FrameDamage::Result::Everything;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, intoWindow ? 0 : f.frame);
    // Must precede UploadOverlay, which stores the indices found here.
    s.culling.Find(overlay, target.viewWidth, target.viewHeight);
    s.UploadOverlay(overlay);
    gl.DepthMask(GL_TRUE);
    // Colour blends by alpha; the target's alpha adds up coverage.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (damage == FrameDamage::Result::Everything) {
        gl.Viewport(0, 0, width, height);
        // A clear is limited by the scissor but not by the viewport, so the scissor must be off to
        // reach the bars.
        gl.Disable(GL_SCISSOR_TEST);
        // The play area in the camera's colour; plain black bars beside one narrower than the target.
        const bool bars = target.viewWidth < width || target.viewHeight < height;
        if (bars)
            gl.ClearColor(0, 0, 0, 1);
        else
            gl.ClearColor(clear.r, clear.g, clear.b, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The depth of the whole target is already cleared; only the play area's colour is
        // missing.
        if (bars) {
            gl.Enable(GL_SCISSOR_TEST);
            gl.Scissor(target.viewX, target.viewY, target.viewWidth, target.viewHeight);
            gl.ClearColor(clear.r, clear.g, clear.b, 1);
            gl.Clear(GL_COLOR_BUFFER_BIT);
            gl.Disable(GL_SCISSOR_TEST);
        }
        gl.Viewport(target.viewX, target.viewY, target.viewWidth, target.viewHeight);
        if (!scene.IsEmpty())
            s.DrawScene(scene, nullptr, target);
        s.DrawOverlay(overlay, target, nullptr);
        s.redrawnFraction = 1;
    } else {
        gl.Viewport(target.viewX, target.viewY, target.viewWidth, target.viewHeight);
        gl.ClearColor(clear.r, clear.g, clear.b, 1);
        long long redrawn = 0;
        // The list is empty when nothing changed, so neither clear nor draw happens and the buffer
        // keeps its picture. The bars are not touched here either.
        for (const PixelRect& region : s.damage.Rects()) {
            // Enabled anew for each area, because DrawOverlay switches the test off when it has
            // drawn.
            gl.Enable(GL_SCISSOR_TEST);
            gl.Scissor(target.viewX + region.x0, target.viewY + region.y0, region.x1 - region.x0,
                       region.y1 - region.y0);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (!scene.IsEmpty())
                s.DrawScene(scene, &region, target);
            s.DrawOverlay(overlay, target, &region);
            // Merged areas do not overlap, so the sum counts no pixel twice.
            redrawn += region.Area();
        }
        gl.Disable(GL_SCISSOR_TEST);
        s.redrawnFraction = static_cast<double>(redrawn) /
                            (static_cast<double>(target.viewWidth) * static_cast<double>(target.viewHeight));
    }
    s.drawnInto = intoWindow ? nullptr : &f;
}

// Matters only for the first live frame without multisampling, so it has to be called before that
// frame is drawn.
void GlRenderer::DrawIntoWindow(bool windowHasDepth) {
    if (_s)
        _s->windowHasDepth = windowHasDepth;
}

void GlRenderer::SetPartialRedraw(bool partial) {
    if (_s)
        _s->partialRedraw = partial;
}

double GlRenderer::LastRedrawnFraction() const {
    return _s ? _s->redrawnFraction : 1;
}

// Averages the samples into the plain buffer; with one sample there is nothing to do. It leaves
// different framebuffers bound for reading and drawing, so callers bind GL_FRAMEBUFFER afterwards.
void GlRenderer::State::Resolve(const FrameBuffers& f) {
    if (f.samples <= 1)
        return;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, f.frame);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, f.resolved);
    gl.BlitFramebuffer(0, 0, f.width, f.height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Shows the frame or still drawn last. Does nothing after a frame that went straight into the
// window, whose pixels are already there.
void GlRenderer::CopyToWindow() {
    if (!_s || !_s->drawnInto)
        return;
    State& s = *_s;
    const FrameBuffers& f = *s.drawnInto;
    s.Resolve(f);
    GlApi& gl = s.gl;
    // A quad over the whole window drawn with the overlay's own shader from the frame's texture: the same
    // pixels as a blit, without the driver's blitting shaders, which a software rasteriser compiles the
    // first time at the cost of a visible stall.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, f.width, f.height);
    gl.Disable(GL_SCISSOR_TEST);
    // The picture replaces the window's pixels instead of mixing with them.
    gl.Disable(GL_BLEND);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    GlTarget whole;
    whole.width = whole.viewWidth = f.width;
    whole.height = whole.viewHeight = f.height;
    s.UseOverlayProgram(s.overlayPrograms[1], whole);
    const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
    // Texture rows run from the bottom here, as the frame buffer's do.
    const DrawVertex corners[4] = {
        {{0, 0}, {}, {0, 0}}, {{w, 0}, {}, {1, 0}}, {{w, h}, {}, {1, 1}}, {{0, h}, {}, {0, 1}}};
    gl.BindVertexArray(s.copyArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, s.copyVertices);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, f.texture);
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    // Not left bound while the next frame draws into it.
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.BindVertexArray(0);
}

void GlRenderer::Finish() {
    if (_s)
        _s->gl.Finish();
}

// [SECTION] Reading back

bool GlRenderer::Read(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    return _s && _s->drawnInto && _s->Read(*_s->drawnInto, rgba, width, height);
}

// Reads the live frame's buffer even if a still was drawn since, unlike Read. False until a live
// frame has been drawn into a buffer.
bool GlRenderer::ReadPresented(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    return _s && _s->frames.frame && _s->Read(_s->frames, rgba, width, height);
}

// Returns the picture as RGBA rows from the top down and leaves the window's framebuffer bound.
bool GlRenderer::State::Read(const FrameBuffers& f, std::vector<std::uint8_t>& rgba, int& width,
                             int& height) {
    Resolve(f);
    gl.BindFramebuffer(GL_FRAMEBUFFER, f.ReadFrom());
    width = f.width;
    height = f.height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    rgba.resize(bottomUp.size());
    // GL delivers the bottom row first, so rows are copied in reverse: with a height of 3, output
    // row 0 comes from row 2 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() +
                        static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)),
                    row, rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return true;
}

} // namespace engine
