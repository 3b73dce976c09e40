/*
 * Draws the engine's meshes and loose triangles through OpenGL functions fetched by name at
 * start-up. Create loads them, checks the context version, links three shader programs and sets up
 * the shared buffers. After that, DrawMeshInstances issues its draw at once, while DrawTriangles
 * only adds to a batch on the CPU that FlushBatch sends later. Calls that would change what the
 * waiting triangles look like, or that must come after them, flush that batch first. The GL names,
 * the batch, the current view and a cache of blend, depth and cull state live in Impl.
 */
#include "engine/render/gl_device.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// The GL functions the device uses, loaded by name.
#define TB_GL_FUNCTIONS(X)                                       \
    X(PFNGLGETSTRINGPROC, GetString)                             \
    X(PFNGLGETERRORPROC, GetError)                               \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                         \
    X(PFNGLVIEWPORTPROC, Viewport)                               \
    X(PFNGLSCISSORPROC, Scissor)                                 \
    X(PFNGLENABLEPROC, Enable)                                   \
    X(PFNGLDISABLEPROC, Disable)                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                           \
    X(PFNGLCLEARPROC, Clear)                                     \
    X(PFNGLDEPTHMASKPROC, DepthMask)                             \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                             \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)             \
    X(PFNGLCULLFACEPROC, CullFace)                               \
    X(PFNGLFRONTFACEPROC, FrontFace)                             \
    X(PFNGLCOLORMASKPROC, ColorMask)                             \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)           \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
    X(PFNGLBUFFERDATAPROC, BufferData)                           \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)         \
    X(PFNGLCREATESHADERPROC, CreateShader)                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
    X(PFNGLDELETESHADERPROC, DeleteShader)                       \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
    X(PFNGLATTACHSHADERPROC, AttachShader)                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                             \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                             \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                             \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)               \
    X(PFNGLGENTEXTURESPROC, GenTextures)                         \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                     \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                   \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                         \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                       \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)     \
    X(PFNGLREADPIXELSPROC, ReadPixels)                           \
    X(PFNGLFINISHPROC, Finish)

// Table of GL entry points, one pointer per name in the list above. The same list is expanded
// twice, here into members and in Load into look-ups, so a function added to the list is both
// declared and loaded.
struct Gl {
#define TB_GL_MEMBER(type, name) type name = nullptr;
    TB_GL_FUNCTIONS(TB_GL_MEMBER)
#undef TB_GL_MEMBER
    // Desktop 3.3 has glClearDepth (double), ES only glClearDepthf.
    PFNGLCLEARDEPTHPROC ClearDepth = nullptr;
    // Load needs just one of the two depth-clear functions; Clear tries this one first.
    PFNGLCLEARDEPTHFPROC ClearDepthf = nullptr;

    // Looks up each function and gathers the names that were not found, so one failed start
    // reports the whole set, for example "glViewport, glScissor". Returns true when nothing is
    // missing. The pointers may be called only after it has succeeded.
    bool Load(GlProcLoader loader, std::string& missing) {
// #name turns the list entry into text, so Viewport is looked up as "glViewport". The separator is
// added only when missing already holds a name.
#define TB_GL_LOAD(type, name)                         \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!name) missing += std::string(missing.empty() ? "" : ", ") + "gl" #name;
        TB_GL_FUNCTIONS(TB_GL_LOAD)
#undef TB_GL_LOAD
        ClearDepth = reinterpret_cast<PFNGLCLEARDEPTHPROC>(loader("glClearDepth"));
        ClearDepthf = reinterpret_cast<PFNGLCLEARDEPTHFPROC>(loader("glClearDepthf"));
        if (!ClearDepth && !ClearDepthf) missing += std::string(missing.empty() ? "" : ", ") + "glClearDepth";
        return missing.empty();
    }
};

// Lighting is worked out per vertex: the shapes are simple and low in polygons, and on a
// software rasteriser the per-pixel cost is what counts.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iMvp0;
layout(location = 4) in vec4 iMvp1;
layout(location = 5) in vec4 iMvp2;
layout(location = 6) in vec4 iMvp3;
layout(location = 7) in vec3 iN0;
layout(location = 8) in vec3 iN1;
layout(location = 9) in vec3 iN2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;
layout(location = 12) in vec4 iTexST;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#ifdef TEXTURED
out vec3 vLight;
out vec2 vUV;
flat out vec4 vColor;
flat out vec4 vEmission;
#else
out vec4 vShade;
#endif
void main() {
    // Per instance, worked out once on the CPU: the model-view-projection matrix and the normal
    // matrix (the signed cofactor matrix of the model: right under any scale, zero included).
    gl_Position = mat4(iMvp0, iMvp1, iMvp2, iMvp3) * vec4(aPos, 1.0);
    vec3 light = vec3(1.0);
    if (uLit == 1) {
        vec3 n = mat3(iN0, iN1, iN2) * aNormal;
        float len = length(n);
        n = len > 1e-8 ? n / len : vec3(0.0, 1.0, 0.0);
        light = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
    }
#ifdef TEXTURED
    vLight = light;
    vUV = aUV * iTexST.xy + iTexST.zw;
    vColor = iColor;
    vEmission = iEmission;
#else
    vec3 c = iColor.rgb * light + iEmission.rgb;
    vShade = vec4(mix(c, vec3(1.0), iEmission.a), iColor.a);
#endif
}
)";

// With a texture, the colour changes inside a triangle, so light and emission have to be combined
// here, per pixel. Without one, the vertex shader has already finished the colour and this only
// passes it on. Emission alpha blends the result towards white: 0 leaves it alone, 1 gives plain
// white.
const char* kMeshFragment = R"(
#ifdef TEXTURED
in vec3 vLight;
in vec2 vUV;
flat in vec4 vColor;
flat in vec4 vEmission;
uniform sampler2D uTex;
#else
in vec4 vShade;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 albedo = vColor * texture(uTex, vUV);
    vec3 c = albedo.rgb * vLight + vEmission.rgb;
    fragColor = vec4(mix(c, vec3(1.0), vEmission.a), albedo.a);
#else
    fragColor = vShade;
#endif
}
)";

// The vertices are multiplied by the view-projection alone, with no model matrix, so DrawTriangles
// expects positions already in world space.
const char* kDynamicVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUV;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vColor = aColor;
    vUV = aUV;
}
)";

// For an alpha texture the red channel is read as opacity and the colour is kept: a tinted colour
// of (1, 0, 0, 1) with a texel of 0.5 gives (1, 0, 0, 0.5). Other textures multiply all four
// channels. uFlash is applied last and leaves alpha alone: at 0.25, a channel of 0.2 becomes 0.2 *
// 0.75 + 0.25 = 0.4.
const char* kDynamicFragment = R"(
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTex;
uniform int uTextured;
uniform int uAlphaTex;
uniform vec4 uTint;
uniform float uFlash;
out vec4 fragColor;
void main() {
    vec4 c = vColor * uTint;
    if (uTextured == 1) {
        vec4 t = texture(uTex, vUV);
        c *= uAlphaTex == 1 ? vec4(1.0, 1.0, 1.0, t.r) : t;
    }
    c.rgb = mix(c.rgb, vec3(1.0), uFlash);
    fragColor = c;
}
)";

// A linked program with its uniform locations. The value -1 is what GL returns for a uniform the
// program does not have, and setting a uniform at -1 is silently ignored, so one struct serves
// programs with different uniforms.
struct Program {
    GLuint id = 0;
    GLint viewProj = -1, tex = -1, lit = -1, lightDir = -1, lightColor = -1, ambient = -1;
    GLint alphaTex = -1, tint = -1, flash = -1, textured = -1;
};

// What the mesh shader reads per instance.
struct GpuInstance {
    // Filled on the CPU in DrawMeshInstances and read by attribute locations 3 to 12. CreateMesh
    // takes its offsets from this struct, so a field that changes type or size needs its attribute
    // there and its input in the mesh vertex shader changed as well.
    Matrix4x4 mvp;
    // Three columns of three packed floats, matching the vec3 inputs iN0 to iN2. Written only for
    // lit draws.
    float normal[3][3];
    Color color;
    Color emission;
    Vector4 texST;
};

// GL names of one uploaded mesh. The vertex array remembers the attribute layout and the index
// buffer, so drawing needs to bind only vao.
struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// The format is kept because UpdateTexture must upload in the layout the texture was created with,
// and BindTexture reports from it whether the texture holds only alpha.
struct GlTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::RGBA8;
};

}  // namespace

// Everything that needs GL types, kept out of the header. It relies on the context being current
// whenever a method runs.
struct GlRenderDevice::Impl {
    Gl gl;
    bool es = false;
    // mesh and meshTextured come from the same sources; the second is compiled with TEXTURED
    // defined.
    Program mesh, meshTextured, dynamic;
    // One buffer shared by the meshes for per-instance data, refilled on each instanced draw.
    GLuint instanceVbo = 0;
    GLuint dynVao = 0, dynVbo = 0, dynIbo = 0;
    // A 1x1 white texture bound when a handle is 0 or unknown, so that sampling multiplies by one
    // and leaves colours unchanged.
    GLuint white = 0;
    std::map<uint32_t, GlMesh> meshes;
    std::map<uint32_t, GlTexture> textures;
    // Next handle to give out, shared by meshes and textures. It starts at 1, which leaves 0 free
    // to mean "no texture" in a SurfaceState.
    uint32_t next = 1;
    ViewState view;
    int frameWidth = 0, frameHeight = 0;
    // The batch of dynamic geometry waiting to be drawn.
    std::vector<GpuInstance> gpuInstances;
    // Vertices and indices grow together in DrawTriangles and are emptied together in FlushBatch.
    // An empty batchIndices means there is no open batch, and batchState then has no meaning.
    std::vector<DynamicVertex> batchVertices;
    std::vector<uint32_t> batchIndices;
    SurfaceState batchState;
    // Current fixed-function state, to skip redundant calls.
    int blend = -1, depthTest = -1, depthWrite = -1, cull = -1;

    // Builds one shader from three parts: version header, defines, body. Returns 0 with the
    // driver's log in error when compiling fails, after deleting the shader.
    GLuint Compile(GLenum type, const char* body, const char* defines, std::string& error) {
        std::string src =
            es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
        // GLSL wants #version ahead of other code, so the defines go between the header and the
        // body, where the body's #ifdef lines can see them.
        src += defines;
        src += body;
        GLuint s = gl.CreateShader(type);
        const char* text = src.c_str();
        gl.ShaderSource(s, 1, &text, nullptr);
        gl.CompileShader(s);
        GLint ok = 0;
        gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048] = {0};
            gl.GetShaderInfoLog(s, sizeof log - 1, nullptr, log);
            error = std::string("shader compile failed: ") + log;
            gl.DeleteShader(s);
            return 0;
        }
        return s;
    }

    // Compiles both stages with the same defines, links them and looks up the uniforms. On a link
    // failure p.id stays set and the device's destructor deletes the program.
    bool Link(Program& p, const char* vs, const char* fs, std::string& error, const char* defines = "") {
        GLuint v = Compile(GL_VERTEX_SHADER, vs, defines, error);
        if (!v) return false;
        GLuint f = Compile(GL_FRAGMENT_SHADER, fs, defines, error);
        if (!f) {
            gl.DeleteShader(v);
            return false;
        }
        p.id = gl.CreateProgram();
        gl.AttachShader(p.id, v);
        gl.AttachShader(p.id, f);
        gl.LinkProgram(p.id);
        // Deleting an attached shader only marks it; GL frees it when the program goes. Doing it
        // here covers both the success and the failure path.
        gl.DeleteShader(v);
        gl.DeleteShader(f);
        GLint ok = 0;
        gl.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {0};
            gl.GetProgramInfoLog(p.id, sizeof log - 1, nullptr, log);
            error = std::string("shader link failed: ") + log;
            return false;
        }
        auto loc = [&](const char* n) { return gl.GetUniformLocation(p.id, n); };
        p.viewProj = loc("uViewProj");
        p.tex = loc("uTex");
        p.lit = loc("uLit");
        p.lightDir = loc("uLightDir");
        p.lightColor = loc("uLightColor");
        p.ambient = loc("uAmbient");
        p.alphaTex = loc("uAlphaTex");
        p.tint = loc("uTint");
        p.flash = loc("uFlash");
        p.textured = loc("uTextured");
        // glUniform acts on the program in use, so it has to be selected before the sampler is
        // set. The sampler stays on unit 0 for good, the unit BindTexture binds to.
        gl.UseProgram(p.id);
        if (p.tex >= 0) gl.Uniform1i(p.tex, 0);
        return true;
    }

    // Brings blending, depth and culling to the wanted state, calling GL only where the cached
    // value differs. The cached -1 matches no real value, so the first call after BeginFrame sets
    // all four. Code that changes one of these states directly must update its cached value too,
    // as Clear does for depthWrite.
    void ApplyState(const SurfaceState& s) {
        int b = static_cast<int>(s.blend);
        if (b != blend) {
            if (s.blend == BlendMode::Opaque) {
                gl.Disable(GL_BLEND);
            } else {
                gl.Enable(GL_BLEND);
                // Alpha blending uses separate factors for the alpha channel so that an opaque
                // target stays opaque: source alpha 0.5 over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0. The
                // other branch adds colour scaled by source alpha and leaves the target's alpha as
                // it was.
                if (s.blend == BlendMode::Alpha)
                    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                         GL_ONE_MINUS_SRC_ALPHA);
                else
                    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            }
            blend = b;
        }
        if (static_cast<int>(s.depthTest) != depthTest) {
            if (s.depthTest)
                gl.Enable(GL_DEPTH_TEST);
            else
                gl.Disable(GL_DEPTH_TEST);
            depthTest = s.depthTest;
        }
        if (static_cast<int>(s.depthWrite) != depthWrite) {
            gl.DepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
            depthWrite = s.depthWrite;
        }
        if (static_cast<int>(s.cullBack) != cull) {
            if (s.cullBack)
                gl.Enable(GL_CULL_FACE);
            else
                gl.Disable(GL_CULL_FACE);
            cull = s.cullBack;
        }
    }

    // Binds the texture to unit 0 and tells the caller through isAlpha whether its data is in the
    // red channel only. Handle 0, or one already destroyed, falls back to white.
    void BindTexture(uint32_t handle, bool& isAlpha) {
        gl.ActiveTexture(GL_TEXTURE0);
        auto it = textures.find(handle);
        if (handle && it != textures.end()) {
            gl.BindTexture(GL_TEXTURE_2D, it->second.id);
            isAlpha = it->second.format == TextureFormat::Alpha8;
        } else {
            gl.BindTexture(GL_TEXTURE_2D, white);
            isAlpha = false;
        }
    }

    // Sends the waiting triangles as one draw call and empties the batch. It uses the view,
    // textures and programs as they are now, not as they were when the triangles were added, so
    // callers must flush before changing any of these.
    void FlushBatch() {
        if (batchIndices.empty()) return;
        const SurfaceState& s = batchState;
        ApplyState(s);
        gl.UseProgram(dynamic.id);
        gl.UniformMatrix4fv(dynamic.viewProj, 1, GL_FALSE, view.viewProj.Data());
        bool alpha = false;
        // Must come before the alphaTex uniform, since it is what sets alpha. The caller can also
        // ask for alpha treatment through alphaTexture, whatever the format.
        BindTexture(s.texture, alpha);
        gl.Uniform1i(dynamic.alphaTex, (alpha || s.alphaTexture) ? 1 : 0);
        gl.Uniform1i(dynamic.textured, s.texture ? 1 : 0);
        gl.Uniform4f(dynamic.tint, s.tint.r, s.tint.g, s.tint.b, s.tint.a);
        gl.Uniform1f(dynamic.flash, s.flash);
        // The index buffer binding belongs to the bound vertex array, so dynVao goes first;
        // otherwise the bind below would alter another mesh's array.
        gl.BindVertexArray(dynVao);
        gl.BindBuffer(GL_ARRAY_BUFFER, dynVbo);
        // Gives the buffer new storage on each flush, so the driver need not wait for a draw that
        // still reads the old contents.
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchVertices.size() * sizeof(DynamicVertex)),
                      batchVertices.data(), GL_STREAM_DRAW);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(batchIndices.size() * sizeof(uint32_t)), batchIndices.data(),
                      GL_STREAM_DRAW);
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchIndices.size()), GL_UNSIGNED_INT, nullptr);
        // clear keeps the vectors' capacity, so later batches of similar size need no new
        // allocation.
        batchVertices.clear();
        batchIndices.clear();
    }
};

// Makes no GL calls; Create fills in the device afterwards.
GlRenderDevice::GlRenderDevice() : impl_(std::make_unique<Impl>()) {}

// Builds a device in a fixed order: load functions, check the version, link programs, make
// buffers, set lasting state. On failure it returns nullptr with the reason in error, and the
// half-built device is destroyed on the way out, which deletes whatever had been made.
std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(GlProcLoader loader, std::string& error) {
    std::unique_ptr<GlRenderDevice> dev(new GlRenderDevice());
    Impl& d = *dev->impl_;
    Gl& gl = d.gl;
    std::string missing;
    if (!loader || !gl.Load(loader, missing)) {
        error = "OpenGL functions are missing: " + missing;
        return nullptr;
    }
    const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    dev->version_ = version ? version : "";
    dev->renderer_ = renderer ? renderer : "";
    // An ES context has "OpenGL ES" in its version string. The flag picks the version rule below
    // and the GLSL header in Compile.
    d.es = dev->version_.find("OpenGL ES") != std::string::npos;
    // Contexts older than 3.0 do not know these queries and leave the variables untouched, so the
    // zeros make the check below refuse them.
    GLint major = 0, minor = 0;
    gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    // On the desktop 3.2 is refused while 3.3 and 4.0 pass; on ES any 3.x will do.
    const bool enough = d.es ? major >= 3 : (major > 3 || (major == 3 && minor >= 3));
    if (!enough) {
        error = "OpenGL 3.3 (or OpenGL ES 3.0) is needed; the context offers " + dev->version_;
        return nullptr;
    }
    if (!d.Link(d.mesh, kMeshVertex, kMeshFragment, error) ||
        !d.Link(d.meshTextured, kMeshVertex, kMeshFragment, error, "#define TEXTURED 1\n") ||
        !d.Link(d.dynamic, kDynamicVertex, kDynamicFragment, error))
        return nullptr;

    gl.GenBuffers(1, &d.instanceVbo);
    gl.GenVertexArrays(1, &d.dynVao);
    gl.GenBuffers(1, &d.dynVbo);
    gl.GenBuffers(1, &d.dynIbo);
    // The attribute pointers below are recorded in the bound vertex array together with the buffer
    // bound at that moment. FlushBatch refills that same buffer, so the layout is set only once.
    gl.BindVertexArray(d.dynVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, d.dynVbo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.dynIbo);
    const GLsizei stride = sizeof(DynamicVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
    gl.EnableVertexAttribArray(1);
    // Colours are four bytes, normalised by GL_TRUE: 255 reaches the shader as 1.0 and 0 as 0.0.
    gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
    // Unbinding stops a later index buffer bind from changing this array.
    gl.BindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &d.white);
    gl.BindTexture(GL_TEXTURE_2D, d.white);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. The texture has none and would count as
    // incomplete, so a plain filter has to be set.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Triangles that are clockwise on screen are front faces, the reverse of GL's default. Mesh
    // indices have to follow this, or cullBack hides the wrong side.
    gl.FrontFace(GL_CW);
    gl.CullFace(GL_BACK);
    // Equal depth passes, so a surface drawn again at exactly the same depth shows over the first.
    gl.DepthFunc(GL_LEQUAL);
    // Stays on for the device's whole life; SetView moves the rectangle.
    gl.Enable(GL_SCISSOR_TEST);
    // An error here is logged but does not make creation fail.
    if (GLenum e = gl.GetError(); e != GL_NO_ERROR)
        Log::Warning(Str("gl: set-up left error 0x", std::hex, e));
    return dev;
}

GlRenderDevice::~GlRenderDevice() {
    Impl& d = *impl_;
    Gl& gl = d.gl;
    if (!gl.DeleteBuffers) return;
    for (auto& [id, m] : d.meshes) {
        gl.DeleteVertexArrays(1, &m.vao);
        gl.DeleteBuffers(1, &m.vbo);
        gl.DeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : d.textures) gl.DeleteTextures(1, &t.id);
    gl.DeleteTextures(1, &d.white);
    gl.DeleteBuffers(1, &d.instanceVbo);
    gl.DeleteVertexArrays(1, &d.dynVao);
    gl.DeleteBuffers(1, &d.dynVbo);
    gl.DeleteBuffers(1, &d.dynIbo);
    if (d.mesh.id) gl.DeleteProgram(d.mesh.id);
    if (d.meshTextured.id) gl.DeleteProgram(d.meshTextured.id);
    if (d.dynamic.id) gl.DeleteProgram(d.dynamic.id);
}

// Resets the statistics and forgets the cached state, so the next ApplyState sets it all again.
void GlRenderDevice::BeginFrame(int width, int height) {
    ResetStats();
    impl_->frameWidth = width;
    impl_->frameHeight = height;
    // Any state may have been touched since the last frame (another device user, a resize).
    impl_->blend = impl_->depthTest = impl_->depthWrite = impl_->cull = -1;
}

// Without this flush the last triangles would wait in the batch and miss the frame.
void GlRenderDevice::EndFrame() {
    Flush();
}

// The batch is drawn with the view held in Impl, so triangles added under the old view have to go
// out before it is replaced.
void GlRenderDevice::SetView(const ViewState& view) {
    Impl& d = *impl_;
    d.FlushBatch();
    d.view = view;
    const RectInt& r = view.viewport;
    d.gl.Viewport(r.x, r.y, r.width, r.height);
    // glClear ignores the viewport but obeys the scissor rectangle. Setting both alike keeps Clear
    // inside this view and leaves other views on the same target alone.
    d.gl.Scissor(r.x, r.y, r.width, r.height);
}

// Clears the chosen buffers within the current view's rectangle. Waiting triangles are drawn
// first, as they were submitted before the clear and must not appear on top of it. The clear is
// counted even when neither buffer is chosen.
void GlRenderDevice::Clear(bool color, bool depth, const Color& c) {
    Impl& d = *impl_;
    d.FlushBatch();
    GLbitfield bits = 0;
    if (color) {
        d.gl.ClearColor(c.r, c.g, c.b, 1.0f);
        // glClear obeys the write masks, so a channel that was masked off would keep its old
        // contents.
        d.gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
        stats_.lastClearColor = c;
    }
    if (depth) {
        if (d.gl.ClearDepthf)
            d.gl.ClearDepthf(1.0f);
        else
            d.gl.ClearDepth(1.0);
        // Depth is cleared only while depth writes are on, and the last surface may have turned
        // them off. The cached value is set to match, so the next ApplyState does not skip a
        // needed change.
        d.gl.DepthMask(GL_TRUE);
        d.depthWrite = 1;
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) d.gl.Clear(bits);
    ++stats_.clears;
}

// Uploads vertices and indices once and records the complete attribute layout, per-vertex and
// per-instance, in the mesh's own vertex array. Returns a handle that is never 0.
uint32_t GlRenderDevice::CreateMesh(const MeshData& data) {
    Impl& d = *impl_;
    Gl& gl = d.gl;
    d.FlushBatch();
    GlMesh m;
    gl.GenVertexArrays(1, &m.vao);
    gl.GenBuffers(1, &m.vbo);
    gl.GenBuffers(1, &m.ibo);
    gl.BindVertexArray(m.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                  data.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Per-instance data comes from the shared instance buffer.
    gl.BindBuffer(GL_ARRAY_BUFFER, d.instanceVbo);
    // glVertexAttribPointer captures the array buffer bound at the time, so these attributes read
    // from instanceVbo while locations 0 to 2 keep reading from m.vbo. The array refers to the
    // buffer itself, so data uploaded there later is picked up without setting the pointers again.
    const GLsizei istride = sizeof(GpuInstance);
    auto instanceAttribute = [&](GLuint location, GLint size, size_t offset) {
        gl.EnableVertexAttribArray(location);
        gl.VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offset));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        gl.VertexAttribDivisor(location, 1);
    };
    // A matrix takes one location per column. Column 2 of mvp, for example, goes to location 5, 32
    // bytes into the field; column 2 of the normal matrix goes to location 9, 24 bytes in.
    for (int c = 0; c < 4; ++c)
        instanceAttribute(static_cast<GLuint>(3 + c), 4, offsetof(GpuInstance, mvp) + sizeof(float) * 4 * c);
    for (int c = 0; c < 3; ++c)
        instanceAttribute(static_cast<GLuint>(7 + c), 3,
                          offsetof(GpuInstance, normal) + sizeof(float) * 3 * c);
    instanceAttribute(10, 4, offsetof(GpuInstance, color));
    instanceAttribute(11, 4, offsetof(GpuInstance, emission));
    instanceAttribute(12, 4, offsetof(GpuInstance, texST));
    // Bound while the mesh's vertex array is current, so the array remembers it and
    // DrawMeshInstances need not bind it.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                  data.indices.data(), GL_STATIC_DRAW);
    gl.BindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    uint32_t id = d.next++;
    d.meshes[id] = m;
    return id;
}

// Unknown handles are ignored. No flush is needed, because the batch holds only loose triangles
// and instanced draws have already been issued.
void GlRenderDevice::DestroyMesh(uint32_t mesh) {
    Impl& d = *impl_;
    auto it = d.meshes.find(mesh);
    if (it == d.meshes.end()) return;
    d.gl.DeleteVertexArrays(1, &it->second.vao);
    d.gl.DeleteBuffers(1, &it->second.vbo);
    d.gl.DeleteBuffers(1, &it->second.ibo);
    d.meshes.erase(it);
}

// Creates a texture with a single level and returns its handle. RGBA8 takes four bytes per pixel;
// any other format is stored as one byte in the red channel.
uint32_t GlRenderDevice::CreateTexture(int width, int height, TextureFormat format, const uint8_t* pixels,
                                       bool linearFilter, bool repeat) {
    Impl& d = *impl_;
    Gl& gl = d.gl;
    d.FlushBatch();
    GlTexture t;
    t.width = width;
    t.height = height;
    t.format = format;
    gl.GenTextures(1, &t.id);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, t.id);
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte texture 5 pixels wide
    // would be read as 8 bytes per row and come out skewed.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == TextureFormat::RGBA8)
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    else
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    // Only filters without mipmaps are used, since no further levels are uploaded.
    GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    uint32_t id = d.next++;
    d.textures[id] = t;
    return id;
}

// Replaces a rectangle of an existing texture; unknown handles are ignored. pixels must be tightly
// packed in the texture's own format.
void GlRenderDevice::UpdateTexture(uint32_t texture, int x, int y, int width, int height,
                                   const uint8_t* pixels) {
    Impl& d = *impl_;
    auto it = d.textures.find(texture);
    if (it == d.textures.end()) return;
    // Triangles already batched with this texture must still be drawn with its old contents.
    d.FlushBatch();
    d.gl.ActiveTexture(GL_TEXTURE0);
    d.gl.BindTexture(GL_TEXTURE_2D, it->second.id);
    d.gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool rgba = it->second.format == TextureFormat::RGBA8;
    d.gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                       pixels);
}

// The batch may still refer to this texture, and once the handle is gone BindTexture would use
// white instead, so the flush comes before the delete.
void GlRenderDevice::DestroyTexture(uint32_t texture) {
    Impl& d = *impl_;
    auto it = d.textures.find(texture);
    if (it == d.textures.end()) return;
    d.FlushBatch();
    d.gl.DeleteTextures(1, &it->second.id);
    d.textures.erase(it);
}

// Draws count copies of a mesh in one call, after working out each copy's matrices on the CPU. An
// unknown mesh or a count of zero or less draws nothing and does not flush.
void GlRenderDevice::DrawMeshInstances(uint32_t mesh, const SurfaceState& state,
                                       const InstanceData* instances, int count) {
    Impl& d = *impl_;
    Gl& gl = d.gl;
    auto it = d.meshes.find(mesh);
    if (it == d.meshes.end() || count <= 0) return;
    // Keeps the order of submission. It must precede ApplyState, because flushing applies the
    // batch's own state.
    d.FlushBatch();
    d.ApplyState(state);
    const Program& p = state.texture ? d.meshTextured : d.mesh;
    const bool lit = state.shader == ShaderKind::Lit;
    // The vector is reused between draws, so it allocates only when count exceeds its earlier
    // capacity.
    d.gpuInstances.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const InstanceData& in = instances[i];
        GpuInstance& out = d.gpuInstances[static_cast<size_t>(i)];
        // The model matrix is applied first, then the view-projection.
        out.mvp = d.view.viewProj * in.model;
        if (lit) {
            // m is indexed by column first, so c0, c1 and c2 are where the model's axes end up.
            const auto& m = in.model.m;
            const Vector3 c0(m[0][0], m[0][1], m[0][2]), c1(m[1][0], m[1][1], m[1][2]),
                c2(m[2][0], m[2][1], m[2][2]);
            // Cross products of the columns give the cofactor matrix, which needs no division and
            // so works when a scale is zero. For a scale of (2, 1, 1) it is the diagonal (1, 2,
            // 2): the normal (1, 1, 0) becomes (1, 2, 0), still at right angles to the stretched
            // surface. The shader normalises the length.
            const Vector3 n[3] = {Vector3::Cross(c1, c2), Vector3::Cross(c2, c0), Vector3::Cross(c0, c1)};
            // The dot product is the determinant. It is negative for a mirroring model, where the
            // cofactors point the normals inwards; the sign turns them back. A scale of (-1, 1, 1)
            // gives the diagonal (1, -1, -1), and after the sign (-1, 1, 1).
            const float sign = Vector3::Dot(c0, n[0]) < 0 ? -1.0f : 1.0f;
            for (int c = 0; c < 3; ++c) {
                out.normal[c][0] = n[c].x * sign;
                out.normal[c][1] = n[c].y * sign;
                out.normal[c][2] = n[c].z * sign;
            }
        }
        out.color = in.color;
        out.emission = in.emission;
        out.texST = in.texST;
    }
    gl.UseProgram(p.id);
    gl.Uniform1i(p.lit, lit ? 1 : 0);
    // This is the direction the light travels; the shader negates it before comparing it with the
    // normal.
    Vector3 l = d.view.lightDirection.Normalized();
    gl.Uniform3f(p.lightDir, l.x, l.y, l.z);
    gl.Uniform3f(p.lightColor, d.view.lightColor.r, d.view.lightColor.g, d.view.lightColor.b);
    gl.Uniform3f(p.ambient, d.view.ambient.r, d.view.ambient.g, d.view.ambient.b);
    bool alpha = false;
    if (state.texture) d.BindTexture(state.texture, alpha);
    gl.BindBuffer(GL_ARRAY_BUFFER, d.instanceVbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GpuInstance) * static_cast<size_t>(count)),
                  d.gpuInstances.data(), GL_STREAM_DRAW);
    gl.BindVertexArray(it->second.vao);
    gl.DrawElementsInstanced(GL_TRIANGLES, it->second.indexCount, GL_UNSIGNED_INT, nullptr, count);
    gl.BindVertexArray(0);
    ++stats_.drawCalls;
    stats_.instances += count;
    // Counts whole triangles over the copies: 36 indices and 10 instances add 120.
    stats_.triangles += it->second.indexCount / 3 * count;
}

// Copies the triangles into the batch, so the caller's arrays are free again on return. Successive
// calls share one draw call while their state is equal; a different state flushes the old batch
// and opens a new one.
void GlRenderDevice::DrawTriangles(const DynamicVertex* vertices, int vertexCount, const uint32_t* indices,
                                   int indexCount, const SurfaceState& state) {
    Impl& d = *impl_;
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (!d.batchIndices.empty() && !(d.batchState == state)) d.FlushBatch();
    if (d.batchIndices.empty()) {
        d.batchState = state;
        // Counted when a batch opens rather than when it is flushed, so merged calls count as one
        // draw.
        ++stats_.drawCalls;
    }
    // The caller's indices start from its own first vertex, so they are shifted past those already
    // waiting. If 4 vertices are in the batch, indices 0, 1, 2 are stored as 4, 5, 6.
    const uint32_t base = static_cast<uint32_t>(d.batchVertices.size());
    d.batchVertices.insert(d.batchVertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) d.batchIndices.push_back(indices[i] + base);
    stats_.triangles += indexCount / 3;
    stats_.dynamicVertices += vertexCount;
}

void GlRenderDevice::Flush() {
    impl_->FlushBatch();
}

// Reads a rectangle back as RGBA with the top row first. x and y count from the bottom left, as in
// GL. rgba is left untouched when the call returns false.
bool GlRenderDevice::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
    Impl& d = *impl_;
    if (width <= 0 || height <= 0) return false;
    d.FlushBatch();
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    d.gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    d.gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (d.gl.GetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL delivers the bottom row first, so the rows are copied in reverse: with a height of 3,
    // output row 0 comes from raw row 2.
    for (int r = 0; r < height; ++r)
        std::memcpy(&rgba[static_cast<size_t>(r) * row], &raw[static_cast<size_t>(height - 1 - r) * row],
                    row);
    // Blending can leave partial alpha in the frame buffer; the result is made fully opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
