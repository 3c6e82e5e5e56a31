// The page's GL layer's shaders, as webgl.js holds them, on this machine's
// Mesa beside GL 1.1's own drawing of the same triangle: colours outside
// 0 to 1 are clamped at each vertex before they are interpolated, as GL 1.1
// clamps them, so the two pictures are the same pixels.
#define GL_GLEXT_PROTOTYPES 1
#include "gl_window.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The text of the shader that webgl.js writes as `name: 'line\n' + ...`,
// its string literals joined, their \n made line ends.
std::string shaderSource(const std::string& script, const std::string& name)
{
    std::size_t at = script.find(name + ": '");
    if (at == std::string::npos)
        return {};
    at += name.size() + 2;
    std::string source;
    for (;;) {
        for (++at; at < script.size() && script[at] != '\''; ++at) {
            if (script[at] == '\\' && at + 1 < script.size()) {
                ++at;
                source += script[at] == 'n' ? '\n' : script[at];
            } else {
                source += script[at];
            }
        }
        at = script.find_first_not_of(" \n", at + 1);
        if (at == std::string::npos || script[at] != '+')
            return source;
        at = script.find('\'', at);
        if (at == std::string::npos)
            return source;
    }
}

GLuint compiled(GLenum type, const std::string& source)
{
    // WebGL's shaders are GLSL ES 1.00, which Mesa takes in a desktop
    // context that has ES 2's compatibility.
    const std::string text = "#version 100\n" + source;
    const char* lines = text.c_str();
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &lines, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        ADD_FAILURE() << "the shader does not compile: " << log << "\n" << text;
    }
    return shader;
}

struct Corner {
    float x, y, z;
    float r, g, b;
};

// Each corner has channels past white, below black and inside.
const Corner corners[3] = {
    {-0.9f, -0.9f, 0.0f, 1.8f, -0.6f, 0.5f},
    {0.9f, -0.9f, 0.0f, -1.0f, 2.0f, 0.2f},
    {0.0f, 0.9f, 0.0f, 0.5f, 0.5f, 3.0f},
};

std::vector<unsigned char> framePixels()
{
    glFinish();
    std::vector<unsigned char> pixels(3u * testWindowWidth * testWindowHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, testWindowWidth, testWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void clearFrame()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

TEST(LayerShader, ClampsEachVertexsColourBeforeInterpolatingAsGl11Does)
{
    resetProgramState();
    glViewport(0, 0, testWindowWidth, testWindowHeight);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }

    clearFrame();
    glBegin(GL_TRIANGLES);
    for (const Corner& c : corners) {
        glColor3f(c.r, c.g, c.b);
        glVertex3f(c.x, c.y, c.z);
    }
    glEnd();
    const std::vector<unsigned char> fixedFunction = framePixels();

    std::ifstream file(VELMORA_WEBGL_SCRIPT);
    ASSERT_TRUE(file) << VELMORA_WEBGL_SCRIPT;
    std::stringstream text;
    text << file.rdbuf();
    const std::string script = text.str();
    const std::string vertexSource = shaderSource(script, "vertexShader");
    const std::string fragmentSource = shaderSource(script, "fragmentShader");
    ASSERT_NE(vertexSource.find("void main()"), std::string::npos) << vertexSource;
    ASSERT_NE(fragmentSource.find("gl_FragColor"), std::string::npos) << fragmentSource;

    const GLuint program = glCreateProgram();
    glAttachShader(program, compiled(GL_VERTEX_SHADER, vertexSource));
    glAttachShader(program, compiled(GL_FRAGMENT_SHADER, fragmentSource));
    // The attributes' places as webgl.js binds them.
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "colour");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_TRUE(linked);
    glUseProgram(program);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glUniformMatrix4fv(glGetUniformLocation(program, "transform"), 1, GL_FALSE, identity);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Corner), &corners[0].x);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Corner), &corners[0].r);
    clearFrame();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    const std::vector<unsigned char> layer = framePixels();
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glUseProgram(0);
    glDeleteProgram(program);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Half the window's pixels or so are the triangle's; a grey blended
    // from the unclamped corners is tens of levels away from GL 1.1's.
    int covered = 0;
    int worst = 0;
    int unlike = 0;
    for (std::size_t i = 0; i < layer.size(); i += 3) {
        covered += fixedFunction[i] + fixedFunction[i + 1] + fixedFunction[i + 2] > 0;
        int difference = 0;
        for (std::size_t k = i; k < i + 3; ++k)
            difference = std::max(difference, std::abs(layer[k] - fixedFunction[k]));
        unlike += difference > 0;
        worst = std::max(worst, difference);
    }
    EXPECT_GT(covered, testWindowWidth * testWindowHeight / 4);
    EXPECT_EQ(worst, 0) << unlike << " pixels differ";
}

} // namespace
