// The OpenGL drawer on a private X server (Mesa's software renderer): the built-in GLSL
// programs, shader files that fail, every texture format read back after its upload,
// the texture cache's reuse, and whole frames compared with the software rasteriser.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "drawogl.h"
#include "gl_shader_tool.h"
#include "osdcore.h"
#include "osdepend.h"
#include "render.h"
#include "rendersw.h"
#include "screenmachine.h"
#include "sdlvideo.h"
#include "sdlwindow.h"
#include "videotest.h"

namespace {

typedef void (*get_tex_image_fn)(GLenum, GLint, GLenum, GLenum, void *);
typedef void (*read_pixels_fn)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void *);
typedef void (*read_buffer_fn)(GLenum);
typedef void (*active_texture_fn)(GLenum);

TEST(ShaderNamesTest, FilterNamesAndPowersOfTwo)
{
	const std::pair<int, const char *> names[] = { { 0, "plain" }, { 1, "bilinear" }, { 2, "custom" }, { 3, "illegal shader feature" },
		                                           { 5, "illegal shader feature" }, { -1, "illegal shader feature" } };
	for (const auto &n : names)
		EXPECT_STREQ(glsl_shader_get_filter_name(n.first), n.second);
	const std::pair<int, int> pow2[] = { { 0, 0 }, { 1, 1 }, { 3, 4 }, { 200, 256 }, { 256, 256 }, { 257, 512 }, { 65535, 65536 } };
	for (const auto &p : pow2)
		EXPECT_EQ(gl_round_to_pow2(p.first), p.second) << p.first;
}

// Without a display the OpenGL library cannot be used: software drawing, with a message.
TEST_F(HostVideoTest, OpenGlWithoutItsLibraryFallsBackToSoftware)
{
	start(64, 48, "dummy");
	set("video", "opengl");
	setenv("SDLKIVO_GL_LIB", "/nonexistent/libGL.so.1", 1);
	testing::internal::CaptureStderr();
	int rc = video_start();
	std::string err = testing::internal::GetCapturedStderr() + tm.errors;
	unsetenv("SDLKIVO_GL_LIB");
	ASSERT_EQ(rc, 0);
	EXPECT_EQ(video_config.mode, VIDEO_MODE_SOFT);
	ASSERT_NE(sdl_window_list, nullptr);
	EXPECT_EQ(sdl_window_list->opengl, 0);
	EXPECT_NE(err.find("using software rendering"), std::string::npos) << "[" << err << "]";
}

class GlWindowTest : public HostVideoTest
{
protected:
	// Opens a 256 x 192 OpenGL window on the private display showing a 64 x 48 picture
	// and draws one frame (which runs the drawer's capability checks).
	void open(std::initializer_list<std::pair<const char *, const char *>> extra = {})
	{
		if (!display.valid())
			GTEST_SKIP() << "Xvfb could not start: no display to open a window on";
		setenv("DISPLAY", display.name().c_str(), 1);
		start(64, 48, "x11");
		set("window", "1");
		set("resolution0", "256x192");
		set("keepaspect", "0");
		set("unevenstretch", "0");
		set("video", "opengl");
		set("filter", "0");
		set("multithreading", "0");
		for (const auto &o : extra)
			set(o.first, o.second);
		ASSERT_EQ(video_start(), 0);
		ASSERT_NE(sdl_window_list, nullptr);
		if (!sdl_window_list->opengl)
			GTEST_SKIP() << "no OpenGL on the private display";
		window = sdl_window_list;
		bm = bitmap_alloc(64, 48, BITMAP_FORMAT_RGB32);
		for (int y = 0; y < 48; y++)
			for (int x = 0; x < 64; x++)
				static_cast<uint32_t *>(bm->base)[y * bm->rowpixels + x] = 0xff000000 | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | 0x40;
		show(bm, TEX_RGB32);
		draw_frames(1);
		sdl = static_cast<drawsdl_data *>(window->dxdata);
		ASSERT_NE(sdl, nullptr);
		ASSERT_TRUE(window->initialized);
		get_tex_image = reinterpret_cast<get_tex_image_fn>(SDL_GL_GetProcAddress("glGetTexImage"));
		read_pixels = reinterpret_cast<read_pixels_fn>(SDL_GL_GetProcAddress("glReadPixels"));
		read_buffer = reinterpret_cast<read_buffer_fn>(SDL_GL_GetProcAddress("glReadBuffer"));
		active_texture = reinterpret_cast<active_texture_fn>(SDL_GL_GetProcAddress("glActiveTexture"));
		ASSERT_TRUE(get_tex_image && read_pixels && read_buffer && active_texture);
	}
	void TearDown() override
	{
		if (!extra_textures.empty())
			render_container_empty(render_container_ui());
		for (render_texture *t : extra_textures)
			render_texture_free(t);
		extra_textures.clear();
		video_config.opengl16 = 0;
		HostVideoTest::TearDown();
		for (bitmap *b : bitmaps)
			bitmap_free(b);
		if (bm != nullptr)
			bitmap_free(bm);
	}
	void draw_frames(int count)
	{
		for (int i = 0; i < count; i++)
			osd_update(0);
	}
	int cached() const
	{
		int n = 0;
		for (texture_info *t = sdl->texlist; t != nullptr; t = t->next)
			n++;
		return n;
	}
	// The texels of a texture, read back in the given format and type.
	std::vector<uint8_t> read_back(GLenum target, GLuint name, int32_t w, int32_t h, GLenum format, GLenum type, int bytes)
	{
		std::vector<uint8_t> out(size_t(w) * h * bytes + 64);
		const gl_dispatch *gl = gl_dispatch_table;
		gl->glBindTexture(target, name);
		gl->glPixelStorei(GL_PACK_ALIGNMENT, 1);
		get_tex_image(target, 0, format, type, out.data());
		return out;
	}
	// The window's last frame as 0x00RRGGBB, top row first.
	std::vector<uint32_t> read_window()
	{
		const int32_t w = window->sdlsurf->w, h = window->sdlsurf->h;
		std::vector<uint32_t> raw(size_t(w) * h), out(size_t(w) * h);
		gl_dispatch_table->glFinish();
		// Mesa keeps the back buffer's pixels through the swap; the front buffer of a
		// window on Xvfb reads back empty
		read_buffer(GL_BACK);
		gl_dispatch_table->glPixelStorei(GL_PACK_ALIGNMENT, 4);
		read_pixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, raw.data());
		for (int32_t y = 0; y < h; y++)
			for (int32_t x = 0; x < w; x++)
				out[size_t(y) * w + x] = raw[size_t(h - 1 - y) * w + x] & 0xffffff;
		return out;
	}

	private_display display;
	host_window *window = nullptr;
	drawsdl_data *sdl = nullptr;
	bitmap *bm = nullptr;
	std::vector<bitmap *> bitmaps;
	std::vector<render_texture *> extra_textures;
	get_tex_image_fn get_tex_image = nullptr;
	read_pixels_fn read_pixels = nullptr;
	read_buffer_fn read_buffer = nullptr;
	active_texture_fn active_texture = nullptr;
};

TEST_F(GlWindowTest, BuiltInProgramsCompileAndLink)
{
	open({ { "gl_glsl", "1" }, { "gl_glsl_filter", "1" } });
	if (IsSkipped())
		return;
	ASSERT_TRUE(sdl->useglsl) << "GLSL was turned off";
	ASSERT_NE(sdl->glsl, nullptr);
	for (int feature = 0; feature < GLSL_SHADER_TYPE_NUMBER; feature++)
		for (int filter = 0; filter < GLSL_SHADER_FEAT_INT_NUMBER; filter++)
			EXPECT_NE(glsl_shader_get_program_bitmap(sdl->glsl, feature, filter, 0), 0u) << feature << "," << filter;
	EXPECT_EQ(glsl_shader_get_program_bitmap(sdl->glsl, 3, 0, 0), 0u);
	EXPECT_EQ(glsl_shader_get_program_screen(sdl->glsl, 10), 0u);
	EXPECT_EQ(sdl->glsl_program_num, 1);
	// the window's frames keep drawing through the programs
	draw_frames(2);

	// the size probe halves a request beyond the largest texture down to it
	GLint max = 0, aw = -1, ah = -1;
	gl_dispatch_table->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max);
	ASSERT_GT(max, 0);
	EXPECT_EQ(gl_texture_size_check(GL_TEXTURE_2D, 0, GL_ALPHA8, 4 * max, 2 * max, 0, GL_ALPHA, GL_UNSIGNED_BYTE, &aw, &ah, 0), 0);
	EXPECT_LE(aw, max);
	EXPECT_LE(ah, max);
	EXPECT_GT(aw, 0);
	EXPECT_EQ(aw & (aw - 1), 0);
	EXPECT_EQ(gl_texture_size_check(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 32, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &aw, &ah, 0), 0);
	EXPECT_EQ(aw, 64);
	EXPECT_EQ(ah, 32);
}

// A shader set whose rgb32_lut file does not compile: its idx16_lut program stays, the
// others are missing, the drawer reports it and draws with the built-in filter.
TEST_F(GlWindowTest, ShaderFileThatFailsIsReportedAndSkipped)
{
	if (!display.valid())
		GTEST_SKIP() << "Xvfb could not start";
	const std::string base = dir.path() + "/set";
	auto write = [](const std::string &path, const std::string &text) {
		FILE *f = fopen(path.c_str(), "w");
		ASSERT_NE(f, nullptr);
		fputs(text.c_str(), f);
		fclose(f);
	};
	write(base + ".vsh", "void main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = ftransform(); }\n");
	write(base + "_idx16_lut.fsh", "uniform sampler2D color_texture; void main() { gl_FragColor = texture2D(color_texture, gl_TexCoord[0].st); }\n");
	write(base + "_rgb32_lut.fsh", "void main() { this is not a shader }\n");
	write(base + "_rgb32_dir.fsh", "void main() { gl_FragColor = vec4(1.0); }\n");
	const std::string longname(9000, 'a');
	testing::internal::CaptureStderr();
	open({ { "gl_glsl", "1" }, { "glsl_shader_kivo0", base.c_str() }, { "glsl_shader_kivo1", longname.c_str() } });
	std::string err = testing::internal::GetCapturedStderr() + tm.errors;
	if (IsSkipped())
		return;
	ASSERT_TRUE(sdl->useglsl);
	EXPECT_NE(err.find("OpenGL: GLSL loading kivo bitmap shader 0 failed (" + base + ")"), std::string::npos) << err;
	EXPECT_NE(err.find("failed to process shader_file: " + base + "_rgb32_lut.fsh"), std::string::npos) << err;
	EXPECT_NE(err.find("OpenGL: GLSL loading kivo bitmap shader 1 failed"), std::string::npos) << err;
	EXPECT_NE(glsl_shader_get_program_bitmap(sdl->glsl, GLSL_SHADER_TYPE_IDX16_LUT, GLSL_SHADER_FEAT_CUSTOM, 0), 0u);
	EXPECT_EQ(glsl_shader_get_program_bitmap(sdl->glsl, GLSL_SHADER_TYPE_RGB32_LUT, GLSL_SHADER_FEAT_CUSTOM, 0), 0u);
	EXPECT_EQ(glsl_shader_get_program_bitmap(sdl->glsl, GLSL_SHADER_TYPE_RGB32_DIRECT, GLSL_SHADER_FEAT_CUSTOM, 0), 0u);
	// nothing loaded: one pass of the built-in filter
	EXPECT_EQ(sdl->glsl_program_num, 1);
	draw_frames(2);

	// a file is read up to 8191 characters: what follows does not reach the compiler
	std::string text = "void main() { gl_FragColor = vec4(0.5); }\n";
	text.append(8191 - text.size(), ' ');
	text += "this would not compile";
	write(base + "_long.fsh", text);
	GLhandleARB shader = 0;
	EXPECT_EQ(gl_compile_shader_file(&shader, GL_FRAGMENT_SHADER_ARB, (base + "_long.fsh").c_str(), 0), 0);
	EXPECT_NE(shader, 0u);
	gl_delete_shader(nullptr, nullptr, &shader, 0);
	EXPECT_EQ(gl_compile_shader_file(&shader, GL_FRAGMENT_SHADER_ARB, (base + "_none.fsh").c_str(), 0), -1);
	EXPECT_EQ(gl_compile_shader_file(nullptr, GL_FRAGMENT_SHADER_ARB, nullptr, 0), -1);
}

// One source picture per format: 5 x 3 texels in rows of 7 (the row length differs from
// the width), read back after the upload in the texture's own layout.
struct format_case
{
	const char *name;
	int texformat;
	bool palette;
	bool screen;
	int opengl16;
	int expect_type;
};

class GlFormatTest : public GlWindowTest, public testing::WithParamInterface<bool>
{
};

TEST_P(GlFormatTest, EveryFormatReadsBackAsUploaded)
{
	const bool glsl = GetParam();
	open({ { "gl_glsl", glsl ? "1" : "0" }, { "gl_glsl_vid_attr", "0" } });
	if (IsSkipped())
		return;
	ASSERT_EQ(bool(sdl->useglsl), glsl);
	std::vector<uint32_t> pal(65536);
	for (uint32_t i = 0; i < pal.size(); i++)
		pal[i] = ((i * 0x9e3779b1u) & 0x00ffffff) | (uint32_t(i * 37) << 24);
	const format_case cases[] = {
		{ "ARGB32 artwork", TEX_ARGB32, false, false, 0, TEXTURE_TYPE_PLAIN },
		{ "RGB32 screen", TEX_RGB32, false, true, 0, TEXTURE_TYPE_SURFACE },
		{ "RGB32 paletted screen", TEX_RGB32, true, true, 0, glsl ? TEXTURE_TYPE_SHADER : TEXTURE_TYPE_DYNAMIC },
		{ "YUY16 screen", TEX_YUY16, false, true, 0, TEXTURE_TYPE_DYNAMIC },
		{ "YUY16 paletted screen", TEX_YUY16, true, true, 0, TEXTURE_TYPE_DYNAMIC },
		{ "PALETTE16 screen", TEX_PAL16, true, true, 0, glsl ? TEXTURE_TYPE_SHADER : TEXTURE_TYPE_DYNAMIC },
		{ "PALETTE16 screen 16-bit", TEX_PAL16, true, true, 1, glsl ? TEXTURE_TYPE_SHADER : TEXTURE_TYPE_DYNAMIC },
		{ "RGB15 screen", TEX_RGB15, false, true, 0, TEXTURE_TYPE_SURFACE },
		{ "RGB15 screen 16-bit", TEX_RGB15, false, true, 1, TEXTURE_TYPE_SURFACE },
		{ "RGB15 paletted screen", TEX_RGB15, true, true, 0, glsl ? TEXTURE_TYPE_SHADER : TEXTURE_TYPE_DYNAMIC },
		{ "RGB15 paletted artwork 16-bit", TEX_RGB15, true, false, 1, TEXTURE_TYPE_PLAIN },
		{ "PALETTE16A artwork", TEX_PAL16A, true, false, 0, TEXTURE_TYPE_PLAIN },
	};
	std::deque<std::vector<uint32_t>> sources32;
	std::deque<std::vector<uint16_t>> sources16;
	for (const format_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		video_config.opengl16 = c.opengl16;
		const bool wide = c.texformat == TEX_ARGB32 || c.texformat == TEX_RGB32;
		// every case keeps its own texels: the cache knows textures by their address
		std::vector<uint32_t> &src32 = sources32.emplace_back(7 * 3);
		std::vector<uint16_t> &src16 = sources16.emplace_back(7 * 3);
		for (size_t i = 0; i < src32.size(); i++)
		{
			src32[i] = uint32_t(i * 0x01020408u + 0x10305070u);
			src16[i] = uint16_t(i * 0x0841u + 0x1234u) & ((c.texformat == TEX_RGB15) ? 0x7fff : 0xffff);
			if (c.texformat == TEX_PAL16 || c.texformat == TEX_PAL16A)
				src16[i] &= 0xff;    // inside the window's palette
		}
		render_primitive prim = {};
		prim.type = PRIM_QUAD;
		prim.bounds = { 0, 0, 10, 10 };
		prim.color = { 1, 1, 1, 1 };
		prim.flags = PRIMFLAG_TEXFORMAT(uint32_t(c.texformat)) | (c.screen ? PRIMFLAG_SCREENTEX : 0);
		prim.texture.base = wide ? static_cast<const void *>(src32.data()) : static_cast<const void *>(src16.data());
		prim.texture.rowpixels = 7;
		prim.texture.width = 5;
		prim.texture.height = 3;
		prim.texture.palette = c.palette ? pal.data() : nullptr;
		prim.texture.seqid = 1;
		prim.texcoords = render_oriented_texcoords[0];
		texture_info *t = texture_update(sdl, window, &prim, 0);
		ASSERT_NE(t, nullptr);
		EXPECT_EQ(t->type, c.expect_type) << "vbo " << sdl->usevbo << " pbo " << sdl->usepbo << " glsl " << sdl->useglsl;
		EXPECT_EQ(gl_check_error(1, "drawogl_test", __LINE__), GLenum(GL_NO_ERROR));

		// what was uploaded: the source itself, or the copy of it
		std::vector<uint8_t> expect;
		int bytes;
		GLenum format, type;
		if (t->type == TEXTURE_TYPE_SHADER && t->format == SDL_TEXFORMAT_PALETTE16)
		{
			bytes = 2;
			format = GL_ALPHA;
			type = GL_UNSIGNED_SHORT;
		}
		else
		{
			bytes = t->props.bytes;
			format = t->props.format;
			type = t->props.type;
		}
		if (t->nocopy)
		{
			const uint8_t *base = static_cast<const uint8_t *>(prim.texture.base);
			for (int y = 0; y < 3; y++)
				expect.insert(expect.end(), base + y * 7 * bytes, base + (y * 7 + 5) * bytes);
		}
		else
		{
			expect.assign(size_t(t->rawwidth) * t->rawheight * bytes, 0);
			texture_info scratch = *t;
			scratch.data = expect.data();
			std::vector<uint8_t> ring(3 * 5 * 4);
			scratch.effectbuf = ring.data();
			t->copy(&scratch, &prim.texture);
		}
		if (t->type != TEXTURE_TYPE_SHADER && !c.opengl16)
		{
			EXPECT_EQ(t->copy == nullptr, bool(t->nocopy));
		}
		std::vector<uint8_t> got = read_back(t->target, t->texture, t->rawwidth_create, t->rawheight_create, format, type, bytes);
		int wrong = 0;
		for (int y = 0; y < t->rawheight; y++)
			for (int x = 0; x < t->rawwidth * bytes; x++)
			{
				if (got[size_t(y) * t->rawwidth_create * bytes + x] != expect[size_t(y) * t->rawwidth * bytes + x] && wrong++ < 4)
					ADD_FAILURE() << "byte " << x << " of row " << y;
			}
		if (t->lut_texture != 0)
		{
			// the lookup texture holds the palette, row by row
			std::vector<uint8_t> lut = read_back(GL_TEXTURE_2D, t->lut_texture, gl_round_to_pow2(t->lut_table_width),
			                                     gl_round_to_pow2(t->lut_table_height), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4);
			const uint32_t *entries = reinterpret_cast<const uint32_t *>(lut.data());
			const int pw = gl_round_to_pow2(t->lut_table_width);
			EXPECT_EQ(entries[0], pal[0]);
			EXPECT_EQ(entries[pw + 1], pal[t->lut_table_width + 1]);
		}
		gl_dispatch_table->glDisable(t->target);
	}
	video_config.opengl16 = 0;
}

INSTANTIATE_TEST_SUITE_P(Glsl, GlFormatTest, testing::Values(false, true));

TEST_F(GlWindowTest, LookupSizesFollowThePaletteLength)
{
	open({ { "gl_glsl", "1" }, { "gl_glsl_vid_attr", "0" } });
	if (IsSkipped())
		return;
	ASSERT_TRUE(sdl->useglsl);
	std::vector<uint32_t> pal(4096, 0xff808080);
	std::vector<uint16_t> pix(16, 1);
	const struct
	{
		int texformat;
		int32_t colors;
		int32_t w, h;
	} cases[] = { { TEX_PAL16, 4096, 64, 64 }, { TEX_PAL16, 1000, 32, 32 }, { TEX_RGB15, 0, 16, 6 }, { TEX_RGB32, 0, 32, 24 } };
	for (const auto &c : cases)
	{
		sdl->total_colors = c.colors;
		std::vector<uint32_t> pix32(16, 0x00102030);
		render_primitive prim = {};
		prim.type = PRIM_QUAD;
		prim.flags = PRIMFLAG_TEXFORMAT(uint32_t(c.texformat)) | PRIMFLAG_SCREENTEX;
		prim.texture.base = (c.texformat == TEX_RGB32) ? static_cast<const void *>(pix32.data()) : static_cast<const void *>(pix.data());
		prim.texture.rowpixels = prim.texture.width = 4;
		prim.texture.height = 4;
		prim.texture.palette = pal.data();
		prim.texture.seqid = 5;
		texture_info *t = texture_update(sdl, window, &prim, 0);
		ASSERT_NE(t, nullptr);
		EXPECT_EQ(t->type, TEXTURE_TYPE_SHADER);
		EXPECT_EQ(t->lut_table_width, c.w) << c.texformat << " " << c.colors;
		EXPECT_EQ(t->lut_table_height, c.h) << c.texformat << " " << c.colors;
		// shader textures are created in multiples of 8
		EXPECT_EQ(t->rawwidth_create % 8, 0);
		gl_shader.glUseProgramObjectARB(0);
		texture_all_destroy(window);
		window->initialized = 1;
		sdl->useglsl = 1;
		sdl->glsl = glsl_shader_init();
		ASSERT_NE(sdl->glsl, nullptr);
	}
}

TEST_F(GlWindowTest, CacheReusesByIdentityAndUploadsOnlyNewContents)
{
	open();
	if (IsSkipped())
		return;
	texture_all_destroy(window);
	window->initialized = 1;
	EXPECT_EQ(cached(), 0);
	std::vector<uint32_t> pix(8 * 8, 0xff112233);
	render_primitive prim = {};
	prim.type = PRIM_QUAD;
	prim.flags = PRIMFLAG_TEXFORMAT(TEX_ARGB32) | PRIMFLAG_BLENDMODE(BLEND_ALPHA);
	prim.texture.base = pix.data();
	prim.texture.rowpixels = prim.texture.width = prim.texture.height = 8;
	prim.texture.seqid = 7;
	texture_info *first = texture_update(sdl, window, &prim, 0);
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->uploaded_seqid, 7);
	// the same sequence number: bound, not uploaded again
	pix[0] = 0xff445566;
	EXPECT_EQ(texture_update(sdl, window, &prim, 0), first);
	EXPECT_EQ(cached(), 1);
	std::vector<uint8_t> got = read_back(first->target, first->texture, first->rawwidth_create, first->rawheight_create, GL_BGRA,
	                                     GL_UNSIGNED_INT_8_8_8_8_REV, 4);
	EXPECT_EQ(reinterpret_cast<const uint32_t *>(got.data())[0], 0xff112233u);
	// a new one: uploaded
	prim.texture.seqid = 8;
	EXPECT_EQ(texture_update(sdl, window, &prim, 0), first);
	got = read_back(first->target, first->texture, first->rawwidth_create, first->rawheight_create, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4);
	EXPECT_EQ(reinterpret_cast<const uint32_t *>(got.data())[0], 0xff445566u);
	// another blend mode or size is another texture
	prim.flags = PRIMFLAG_TEXFORMAT(TEX_ARGB32) | PRIMFLAG_BLENDMODE(BLEND_ADD);
	texture_info *second = texture_update(sdl, window, &prim, 0);
	EXPECT_NE(second, first);
	prim.texture.width = 4;
	EXPECT_NE(texture_update(sdl, window, &prim, 0), second);
	EXPECT_EQ(cached(), 3);
	// untextured quads have none
	prim.texture.base = nullptr;
	EXPECT_EQ(texture_update(sdl, window, &prim, 0), nullptr);
	// the window's textures go with its drawer data
	texture_all_destroy(window);
	EXPECT_EQ(cached(), 0);
	EXPECT_FALSE(window->initialized);
	draw_frames(1);
	EXPECT_TRUE(window->initialized);
}

TEST_F(GlWindowTest, PrescaleTooWideForTheTextureSizeIsLowered)
{
	open({ { "prescale", "3" } });
	if (IsSkipped())
		return;
	sdl->texture_max_width = sdl->texture_max_height = 1024;
	std::vector<uint16_t> pix(512 * 2, 0);
	std::vector<uint32_t> pal(256, 0xff000000);
	render_primitive prim = {};
	prim.type = PRIM_QUAD;
	prim.flags = PRIMFLAG_TEXFORMAT(TEX_PAL16) | PRIMFLAG_SCREENTEX;
	prim.texture.base = pix.data();
	prim.texture.rowpixels = prim.texture.width = 512;
	prim.texture.height = 2;
	prim.texture.palette = pal.data();
	prim.texture.seqid = 1;
	testing::internal::CaptureStderr();
	texture_info *t = texture_update(sdl, window, &prim, 0);
	std::string err = testing::internal::GetCapturedStderr();
	ASSERT_NE(t, nullptr);
	EXPECT_EQ(t->xprescale, 2);
	EXPECT_EQ(t->yprescale, 3);
	EXPECT_EQ(t->rawwidth, 1024);
	EXPECT_EQ(t->rawheight, 6);
	EXPECT_NE(err.find("SDL: adjusting prescale from 3x3 to 2x3"), std::string::npos) << err;
}

// Two user bitmap passes through framebuffers: the first looks the colours up, the
// second copies the first's picture to the window. The frame is the software one.
TEST_F(GlWindowTest, TwoUserPassesDrawThroughFramebuffers)
{
	if (!display.valid())
		GTEST_SKIP() << "Xvfb could not start";
	auto write = [](const std::string &path, const std::string &text) {
		FILE *f = fopen(path.c_str(), "w");
		ASSERT_NE(f, nullptr);
		fputs(text.c_str(), f);
		fclose(f);
	};
	const std::string vertex = "void main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = ftransform(); }\n";
	const std::string lookup =
		"uniform sampler2D color_texture; uniform sampler2D colortable_texture;\n"
		"uniform vec2 colortable_sz; uniform vec2 colortable_pow2_sz;\n"
		"void main() {\n"
		"  float i = floor(65535.0 * texture2D(color_texture, gl_TexCoord[0].st).a + 0.5);\n"
		"  float row = floor(i / colortable_sz.x);\n"
		"  gl_FragColor = texture2D(colortable_texture, (vec2(i - row * colortable_sz.x, row) + 0.5) / colortable_pow2_sz);\n"
		"}\n";
	const std::string copy = "uniform sampler2D mpass_texture; void main() { gl_FragColor = texture2D(mpass_texture, gl_TexCoord[0].st); }\n";
	const std::string first = dir.path() + "/first", second = dir.path() + "/second";
	for (const char *feature : { "_idx16_lut.fsh", "_rgb32_lut.fsh", "_rgb32_dir.fsh" })
	{
		write(first + feature, lookup);
		write(second + feature, copy);
	}
	write(first + ".vsh", vertex);
	write(second + ".vsh", vertex);
	open({ { "gl_glsl", "1" }, { "glsl_shader_kivo0", first.c_str() }, { "glsl_shader_kivo1", second.c_str() } });
	if (IsSkipped())
		return;
	ASSERT_TRUE(sdl->useglsl && sdl->usefbo);
	ASSERT_EQ(sdl->glsl_program_num, 2) << tm.errors;
	EXPECT_EQ(sdl->glsl_program_mb2sc, 1);
	bitmap *indexed = bitmap_alloc(64, 48, BITMAP_FORMAT_INDEXED16);
	bitmaps.push_back(indexed);
	for (int y = 0; y < 48; y++)
		for (int x = 0; x < 64; x++)
			static_cast<uint16_t *>(indexed->base)[y * indexed->rowpixels + x] = uint16_t((x * 3 + (y / 4) * 16) & 0xff);
	show(indexed, TEX_PAL16);
	draw_frames(3);
	EXPECT_EQ(gl_check_error(1, "drawogl_test", __LINE__), GLenum(GL_NO_ERROR));
	std::vector<uint32_t> got = read_window();
	const int32_t w = window->sdlsurf->w, h = window->sdlsurf->h;
	std::vector<uint32_t> expect(size_t(w) * h, 0);
	osd_lock_acquire(window->primlist->lock);
	snapshot_draw_primitives(window->primlist->head, expect.data(), uint32_t(w), uint32_t(h), uint32_t(w));
	osd_lock_release(window->primlist->lock);
	int far = 0;
	for (size_t i = 0; i < got.size(); i++)
		for (int shift = 0; shift < 24; shift += 8)
			if (std::abs(int((got[i] >> shift) & 0xff) - int((expect[i] >> shift) & 0xff)) > 8)
			{
				far++;
				break;
			}
	EXPECT_LT(far, int(got.size() / 50));
}

// GLSL needs prescale 1; a prescaled screen texture with the Scale2x effect is filled
// by the effect's copy through the cache.
TEST_F(GlWindowTest, PrescaleTurnsGlslOffAndScale2xFillsTheTexture)
{
	open({ { "gl_glsl", "1" }, { "prescale", "2" } });
	if (IsSkipped())
		return;
	EXPECT_FALSE(sdl->useglsl);
	EXPECT_EQ(sdl->glsl, nullptr);
	video_config.scale_effect = TEXTURE_EFFECT_SCALE2X;
	std::vector<uint32_t> pal = { 0xff000000, 0xffffffff };
	// a white field with a black diagonal edge
	std::vector<uint16_t> pix(6 * 5);
	for (int y = 0; y < 5; y++)
		for (int x = 0; x < 6; x++)
			pix[y * 6 + x] = (x > y) ? 1 : 0;
	render_primitive prim = {};
	prim.type = PRIM_QUAD;
	prim.flags = PRIMFLAG_TEXFORMAT(TEX_PAL16) | PRIMFLAG_SCREENTEX;
	prim.texture.base = pix.data();
	prim.texture.rowpixels = 6;
	prim.texture.width = 6;
	prim.texture.height = 5;
	prim.texture.palette = pal.data();
	prim.texture.seqid = 3;
	texture_info *t = texture_update(sdl, window, &prim, 0);
	video_config.scale_effect = 0;
	ASSERT_NE(t, nullptr);
	EXPECT_EQ(t->xprescale, 2);
	EXPECT_EQ(t->prescale_effect, TEXTURE_EFFECT_SCALE2X);
	EXPECT_NE(t->effectbuf, nullptr);
	std::vector<uint8_t> got = read_back(t->target, t->texture, t->rawwidth_create, t->rawheight_create, GL_BGRA,
	                                     GL_UNSIGNED_INT_8_8_8_8_REV, 4);
	auto texel = [&](int x, int y) { return reinterpret_cast<const uint32_t *>(got.data())[y * t->rawwidth_create + x]; };
	// source (1,1) is black below the edge, with white above and right: the top-right
	// texel of its block takes the white, the rest stays black
	EXPECT_EQ(texel(2, 2), 0xff000000u);
	EXPECT_EQ(texel(3, 2), 0xffffffffu);
	EXPECT_EQ(texel(2, 3), 0xff000000u);
	EXPECT_EQ(texel(3, 3), 0xff000000u);
	// away from the edge, plain blocks
	EXPECT_EQ(texel(10, 0), 0xffffffffu);
	EXPECT_EQ(texel(0, 9), 0xff000000u);
}

// Whole frames: the window's front buffer against the software rasteriser's drawing of
// the same primitive list.
struct scene
{
	const char *name;
	int orientation;
	bool glsl;
	bool overlays;
	bool pal16;       // the screen shows palette indexes
	bool lut;         // GLSL maps RGB components through a lookup texture
};

void PrintTo(const scene &s, std::ostream *os)
{
	*os << s.name;
}

class GlFrameTest : public GlWindowTest, public testing::WithParamInterface<scene>
{
};

TEST_P(GlFrameTest, FrameMatchesTheSoftwareDrawer)
{
	const scene &s = GetParam();
	open({ { "gl_glsl", s.glsl ? "1" : "0" }, { "gl_glsl_filter", "0" }, { "antialias", "0" }, { "gl_glsl_vid_attr", s.lut ? "0" : "1" } });
	if (IsSkipped())
		return;
	render_target_set_orientation(window->target, s.orientation);
	if (s.pal16)
	{
		bitmap *indexed = bitmap_alloc(64, 48, BITMAP_FORMAT_INDEXED16);
		bitmaps.push_back(indexed);
		for (int y = 0; y < 48; y++)
			for (int x = 0; x < 64; x++)
				static_cast<uint16_t *>(indexed->base)[y * indexed->rowpixels + x] = uint16_t((x * 3 + (y / 4) * 16) & 0xff);
		show(indexed, TEX_PAL16);
	}
	if (s.overlays)
	{
		// an artwork-like layer: an ARGB32 picture with graded alpha, and rectangles of
		// every blend mode in the user interface's container
		bitmap *art = bitmap_alloc(32, 32, BITMAP_FORMAT_ARGB32);
		bitmaps.push_back(art);
		for (int y = 0; y < 32; y++)
			for (int x = 0; x < 32; x++)
				static_cast<uint32_t *>(art->base)[y * art->rowpixels + x] = uint32_t(x * 8) << 24 | 0x00ff8000 | uint32_t(y * 8);
		render_texture *tex = render_texture_alloc(nullptr, nullptr);
		extra_textures.push_back(tex);
		rectangle all = { 0, 32, 0, 32 };
		render_texture_set_bitmap(tex, art, &all, 0, TEX_ARGB32);
		render_container *ui = render_container_ui();
		render_container_empty(ui);
		render_container_add_quad(ui, 0.05f, 0.05f, 0.45f, 0.45f, 0xffffffff, tex, PRIMFLAG_BLENDMODE(BLEND_ALPHA));
		render_container_add_quad(ui, 0.5f, 0.1f, 0.9f, 0.4f, 0x80ff0000, nullptr, PRIMFLAG_BLENDMODE(BLEND_ALPHA));
		render_container_add_quad(ui, 0.1f, 0.55f, 0.45f, 0.9f, 0xff40ff40, nullptr, PRIMFLAG_BLENDMODE(BLEND_MULTIPLY));
		render_container_add_quad(ui, 0.55f, 0.55f, 0.9f, 0.9f, 0xc0303060, nullptr, PRIMFLAG_BLENDMODE(BLEND_ADD));
		// lines and a point (a zero-length line) share immediate-mode blocks; the two
		// drawers may place a line half a pixel apart, one line of pixels
		const float cx = 128.5f / 256.0f, cy = 96.5f / 192.0f;
		render_container_add_line(ui, 0.02f, cy, 0.98f, cy, 1.0f, 0xffffffff, PRIMFLAG_BLENDMODE(BLEND_ALPHA));
		render_container_add_line(ui, cx, 0.02f, cx, 0.98f, 1.0f, 0xff00ffff, PRIMFLAG_BLENDMODE(BLEND_ALPHA));
		render_container_add_line(ui, 64.5f / 256.0f, 48.5f / 192.0f, 64.5f / 256.0f, 48.5f / 192.0f, 1.0f, 0xffffff00,
		                          PRIMFLAG_BLENDMODE(BLEND_ALPHA));
	}
	draw_frames(3);
	std::vector<uint32_t> got = read_window();
	const int32_t w = window->sdlsurf->w, h = window->sdlsurf->h;
	std::vector<uint32_t> expect(size_t(w) * h, 0);
	osd_lock_acquire(window->primlist->lock);
	snapshot_draw_primitives(window->primlist->head, expect.data(), uint32_t(w), uint32_t(h), uint32_t(w));
	osd_lock_release(window->primlist->lock);
	int far = 0, worst = 0;
	for (size_t i = 0; i < got.size(); i++)
	{
		int d = 0;
		for (int shift = 0; shift < 24; shift += 8)
		{
			int c = std::abs(int((got[i] >> shift) & 0xff) - int((expect[i] >> shift) & 0xff));
			d = (c > d) ? c : d;
		}
		worst = (d > worst) ? d : worst;
		if (d > 8)
			far++;
	}
	// rounding differs by a few steps; lines may sit one pixel apart
	EXPECT_LT(far, int(got.size() / 50)) << "worst channel difference " << worst;
	RecordProperty("far", far);
	EXPECT_NE(got[size_t(h / 2) * w + w / 2], 0u) << "nothing drawn";
	if (s.glsl)
	{
		// the screen went through the GPU's lookup or direct programs
		bool shader = false;
		for (texture_info *t = sdl->texlist; t != nullptr; t = t->next)
			shader = shader || (t->type == TEXTURE_TYPE_SHADER && (t->lut_texture != 0) == (s.lut || s.pal16));
		EXPECT_TRUE(shader);
	}
	if (s.overlays && !(s.orientation & ORIENTATION_SWAP_XY))
	{
		// the white line across the middle is there
		bool line = false;
		for (int y = h / 2 - 3; y <= h / 2 + 3; y++)
			line = line || got[size_t(y) * w + w / 8] == 0xffffff;
		EXPECT_TRUE(line);
	}
}

INSTANTIATE_TEST_SUITE_P(Scenes, GlFrameTest,
                         testing::Values(scene{ "plain", ROT0, false, false, false, false }, scene{ "rotated", ROT90, false, false, false, false },
                                         scene{ "flipped", ROT180, false, true, false, false },
                                         scene{ "layers", ROT0, false, true, false, false }, scene{ "palette", ROT0, false, false, true, false },
                                         scene{ "glsl", ROT0, true, false, true, false }, scene{ "glsl_layers", ROT270, true, true, true, false },
                                         scene{ "glsl_rgb_direct", ROT0, true, false, false, false },
                                         scene{ "glsl_rgb_lut", ROT90, true, false, false, true }),
                         [](const testing::TestParamInfo<scene> &info) { return std::string(info.param.name); });

} // namespace
