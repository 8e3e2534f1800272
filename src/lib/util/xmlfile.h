// XML files: a simple in-memory tree of elements, read with expat and written in one
// fixed indented layout, plus escaping of texts for XML output.
#pragma once

#include <cstdint>

struct core_file;
struct XML_ParserStruct;

// One attribute of an element; names are stored in lower case.
struct xml_attribute
{
	xml_attribute *next;
	char *name;
	char *value;              // may be null after xml_set_attribute_string with null
};

// One element. The root of a tree has neither name nor parent; its children are the
// document's top-level elements.
struct xml_node
{
	xml_node *next;           // next sibling
	xml_node *parent;
	xml_node *child;          // first child
	char *name;               // lower case; null for the root
	char *value;              // the element's text, or null
	xml_attribute *attribute; // first attribute
};

// Filled when a read fails.
struct xml_parse_error
{
	const char *error_message;
	int error_line;
	int error_column;
};

// Flag: keep white space around element texts.
constexpr uint32_t XML_PARSE_FLAG_WHITESPACE_SIGNIFICANT = 0x0001;

struct xml_parse_options
{
	xml_parse_error *error;                          // or null
	void (*init_parser)(XML_ParserStruct *parser);   // called before parsing starts, or null
	uint32_t flags;
};

xml_node *xml_file_new();
xml_node *xml_file_read(core_file *file, xml_parse_options *opts);
xml_node *xml_text_read(const char *text, xml_parse_options *opts);
void xml_file_save(xml_node *root, core_file *file);
void xml_file_free(xml_node *root);

int xml_child_count(xml_node *node);
xml_node *xml_get_sibling(xml_node *node, const char *name);
xml_node *xml_find_sibling_with(xml_node *node, const char *name, const char *attribute, const char *matchval);
xml_node *xml_add_child(xml_node *node, const char *name, const char *value);
xml_node *xml_child_or_new(xml_node *node, const char *name, const char *value);
void xml_delete_node(xml_node *node);

xml_attribute *xml_find_attribute(xml_node *node, const char *attribute);
const char *xml_get_attribute_string(xml_node *node, const char *attribute, const char *defvalue);
int xml_get_attribute_int(xml_node *node, const char *attribute, int defvalue);
float xml_get_attribute_float(xml_node *node, const char *attribute, float defvalue);
xml_attribute *xml_set_attribute_string(xml_node *node, const char *name, const char *value);
xml_attribute *xml_set_attribute_int(xml_node *node, const char *name, int value);
xml_attribute *xml_set_attribute_float(xml_node *node, const char *name, float value);

// The escaped text in a shared buffer, valid until the next call.
const char *xml_escape_text(const char *string);
