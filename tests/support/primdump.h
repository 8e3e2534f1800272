// Primitive lists as stable text, one primitive a line, and golden files to compare
// such text with: the render system's and the user interface's tests share them.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "render.h"

struct bitmap;

// Primitives as text: kind, bounds, colour, blend mode, orientation, texture format,
// further flags, and the texture by where its texels come from.
std::string dump_primitives(const render_primitive_list *list, const render_target *target,
                            const std::vector<std::pair<const bitmap *, std::string>> &named);

// Compares the text with the golden file; KIVO_UPDATE_GOLDEN=1 writes the file instead.
void expect_golden_file(const std::filesystem::path &path, const std::string &text);
