// XML files: trees of elements read with expat and written back in a fixed layout.
#include "xmlfile.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <expat.h>

#include "corefile.h"

namespace {

constexpr int XML_READ_CHUNK = 4096;
constexpr int XML_ESCAPE_BUFFER = 1024;

// The state of one read, handed to the expat handlers.
struct xml_parse_info
{
	XML_Parser parser;
	xml_node *rootnode;
	xml_node *curnode;
	uint32_t flags;
	bool out_of_memory;
};

char escape_buffer[XML_ESCAPE_BUFFER];

char *copystring(const char *input)
{
	if (input == nullptr)
		return nullptr;
	size_t length = strlen(input);
	char *newstr = static_cast<char *>(malloc(length + 1));
	if (newstr != nullptr)
		memcpy(newstr, input, length + 1);
	return newstr;
}

char *copystring_lower(const char *input)
{
	char *newstr = copystring(input);
	if (newstr != nullptr)
		for (char *p = newstr; *p != 0; p++)
			*p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
	return newstr;
}

bool is_root(const xml_node *node)
{
	return node != nullptr && node->parent == nullptr && node->name == nullptr;
}

void free_node_recursive(xml_node *node)
{
	while (node->attribute != nullptr)
	{
		xml_attribute *attr = node->attribute;
		node->attribute = attr->next;
		free(attr->name);
		free(attr->value);
		free(attr);
	}
	while (node->child != nullptr)
	{
		xml_node *child = node->child;
		node->child = child->next;
		free_node_recursive(child);
	}
	free(node->name);
	free(node->value);
	free(node);
}

// Appends a new attribute; the value must not be null.
xml_attribute *add_attribute(xml_node *node, const char *name, const char *value)
{
	xml_attribute *newattr = static_cast<xml_attribute *>(malloc(sizeof(*newattr)));
	if (newattr == nullptr)
		return nullptr;
	newattr->next = nullptr;
	newattr->name = copystring_lower(name);
	newattr->value = copystring(value);
	if (newattr->name == nullptr || newattr->value == nullptr)
	{
		free(newattr->name);
		free(newattr->value);
		free(newattr);
		return nullptr;
	}

	xml_attribute **attrptr = &node->attribute;
	while (*attrptr != nullptr)
		attrptr = &(*attrptr)->next;
	*attrptr = newattr;
	return newattr;
}

/***************************************************************************
    EXPAT HANDLERS
***************************************************************************/

void abort_out_of_memory(xml_parse_info *info)
{
	info->out_of_memory = true;
	XML_StopParser(info->parser, XML_FALSE);
}

void xml_on_start(void *data, const XML_Char *name, const XML_Char **attributes)
{
	xml_parse_info *info = static_cast<xml_parse_info *>(data);
	if (info->out_of_memory)
		return;

	xml_node *newnode = xml_add_child(info->curnode, name, nullptr);
	if (newnode == nullptr)
	{
		abort_out_of_memory(info);
		return;
	}
	for (int attr = 0; attributes[attr] != nullptr; attr += 2)
		if (add_attribute(newnode, attributes[attr], attributes[attr + 1]) == nullptr)
		{
			abort_out_of_memory(info);
			return;
		}
	info->curnode = newnode;
}

// Every piece of text is appended, including the white space between children.
void xml_on_text(void *data, const XML_Char *s, int len)
{
	xml_parse_info *info = static_cast<xml_parse_info *>(data);
	if (info->out_of_memory || len <= 0)
		return;

	xml_node *node = info->curnode;
	size_t oldlen = (node->value != nullptr) ? strlen(node->value) : 0;
	char *newvalue = static_cast<char *>(realloc(node->value, oldlen + size_t(len) + 1));
	if (newvalue == nullptr)
	{
		abort_out_of_memory(info);
		return;
	}
	memcpy(newvalue + oldlen, s, size_t(len));
	newvalue[oldlen + size_t(len)] = 0;
	node->value = newvalue;
}

void xml_on_end(void *data, const XML_Char *name)
{
	(void)name;
	xml_parse_info *info = static_cast<xml_parse_info *>(data);
	if (info->out_of_memory)
		return;

	xml_node *node = info->curnode;
	if (node->value != nullptr && !(info->flags & XML_PARSE_FLAG_WHITESPACE_SIGNIFICANT))
	{
		char *start = node->value;
		while (*start != 0 && isspace(static_cast<unsigned char>(*start)))
			start++;
		char *end = start + strlen(start);
		while (end > start && isspace(static_cast<unsigned char>(end[-1])))
			end--;

		if (start == end)
		{
			free(node->value);
			node->value = nullptr;
		}
		else
		{
			memmove(node->value, start, size_t(end - start));
			node->value[end - start] = 0;
		}
	}
	if (node->parent != nullptr)
		info->curnode = node->parent;
}

/***************************************************************************
    READING
***************************************************************************/

bool expat_setup(xml_parse_info *info, xml_parse_options *opts)
{
	memset(info, 0, sizeof(*info));
	info->flags = (opts != nullptr) ? opts->flags : 0;
	if (opts != nullptr && opts->error != nullptr)
	{
		opts->error->error_message = nullptr;
		opts->error->error_line = 0;
		opts->error->error_column = 0;
	}

	info->rootnode = xml_file_new();
	if (info->rootnode == nullptr)
		return false;
	info->curnode = info->rootnode;

	info->parser = XML_ParserCreate(nullptr);
	if (info->parser == nullptr)
	{
		xml_file_free(info->rootnode);
		info->rootnode = nullptr;
		return false;
	}
	XML_SetUserData(info->parser, info);
	XML_SetElementHandler(info->parser, xml_on_start, xml_on_end);
	XML_SetCharacterDataHandler(info->parser, xml_on_text);

	if (opts != nullptr && opts->init_parser != nullptr)
		opts->init_parser(info->parser);
	return true;
}

// Feeds one piece; on failure fills the error record and frees everything.
bool expat_parse(xml_parse_info *info, xml_parse_options *opts, const char *data, int length, bool done)
{
	if (XML_Parse(info->parser, data, length, done ? 1 : 0) != XML_STATUS_ERROR)
		return true;

	if (opts != nullptr && opts->error != nullptr)
	{
		XML_Error code = info->out_of_memory ? XML_ERROR_NO_MEMORY : XML_GetErrorCode(info->parser);
		opts->error->error_message = XML_ErrorString(code);
		opts->error->error_line = int(XML_GetCurrentLineNumber(info->parser));
		opts->error->error_column = int(XML_GetCurrentColumnNumber(info->parser));
	}
	xml_file_free(info->rootnode);
	info->rootnode = nullptr;
	XML_ParserFree(info->parser);
	info->parser = nullptr;
	return false;
}

} // namespace

xml_node *xml_file_new()
{
	xml_node *root = static_cast<xml_node *>(calloc(1, sizeof(xml_node)));
	return root;
}

xml_node *xml_file_read(core_file *file, xml_parse_options *opts)
{
	xml_parse_info info;
	if (!expat_setup(&info, opts))
		return nullptr;

	bool done;
	do
	{
		char buffer[XML_READ_CHUNK];
		uint32_t bytes = core_file_read(file, buffer, sizeof(buffer));
		// a read that brings nothing also ends the input, so a failing file cannot loop
		done = core_file_eof(file) || bytes == 0;
		if (!expat_parse(&info, opts, buffer, int(bytes), done))
			return nullptr;
	} while (!done);

	XML_ParserFree(info.parser);
	return info.rootnode;
}

xml_node *xml_text_read(const char *text, xml_parse_options *opts)
{
	xml_parse_info info;
	if (!expat_setup(&info, opts))
		return nullptr;

	if (!expat_parse(&info, opts, text, int(strlen(text)), true))
		return nullptr;

	XML_ParserFree(info.parser);
	return info.rootnode;
}

/***************************************************************************
    WRITING
***************************************************************************/

static void xml_write_node(xml_node *node, int indent, core_file *file)
{
	core_file_printf(file, "%*s<%s", indent, "", node->name);
	for (xml_attribute *attr = node->attribute; attr != nullptr; attr = attr->next)
		core_file_printf(file, " %s=\"%s\"", attr->name, (attr->value != nullptr) ? attr->value : "");

	if (node->child == nullptr && node->value == nullptr)
	{
		core_file_printf(file, " />\n");
		return;
	}

	core_file_printf(file, ">\n");
	if (node->value != nullptr)
		core_file_printf(file, "%*s%s\n", indent + 4, "", node->value);
	for (xml_node *child = node->child; child != nullptr; child = child->next)
		xml_write_node(child, indent + 4, file);
	core_file_printf(file, "%*s</%s>\n", indent, "", node->name);
}

void xml_file_save(xml_node *root, core_file *file)
{
	if (!is_root(root))
		return;

	core_file_printf(file, "<?xml version=\"1.0\"?>\n");
	core_file_printf(file, "<!-- This file is autogenerated; comments and unknown tags will be stripped -->\n");
	for (xml_node *node = root->child; node != nullptr; node = node->next)
		xml_write_node(node, 0, file);
}

void xml_file_free(xml_node *root)
{
	if (!is_root(root))
		return;
	free_node_recursive(root);
}

/***************************************************************************
    NODES
***************************************************************************/

int xml_child_count(xml_node *node)
{
	int count = 0;
	for (xml_node *child = node->child; child != nullptr; child = child->next)
		count++;
	return count;
}

xml_node *xml_get_sibling(xml_node *node, const char *name)
{
	for (; node != nullptr; node = node->next)
		if (node->name != nullptr && strcmp(node->name, name) == 0)
			return node;
	return nullptr;
}

xml_node *xml_find_sibling_with(xml_node *node, const char *name, const char *attribute, const char *matchval)
{
	for (; node != nullptr; node = node->next)
	{
		if (name != nullptr && (node->name == nullptr || strcmp(node->name, name) != 0))
			continue;
		xml_attribute *attr = xml_find_attribute(node, attribute);
		if (attr != nullptr && attr->value != nullptr && matchval != nullptr && strcmp(attr->value, matchval) == 0)
			return node;
	}
	return nullptr;
}

xml_node *xml_add_child(xml_node *node, const char *name, const char *value)
{
	if (node == nullptr || name == nullptr)
		return nullptr;

	xml_node *newnode = static_cast<xml_node *>(calloc(1, sizeof(xml_node)));
	if (newnode == nullptr)
		return nullptr;
	newnode->parent = node;
	newnode->name = copystring_lower(name);
	newnode->value = copystring(value);
	if (newnode->name == nullptr || (value != nullptr && newnode->value == nullptr))
	{
		free(newnode->name);
		free(newnode->value);
		free(newnode);
		return nullptr;
	}

	xml_node **nodeptr = &node->child;
	while (*nodeptr != nullptr)
		nodeptr = &(*nodeptr)->next;
	*nodeptr = newnode;
	return newnode;
}

xml_node *xml_child_or_new(xml_node *node, const char *name, const char *value)
{
	xml_node *child = xml_get_sibling(node->child, name);
	if (child != nullptr)
		return child;
	return xml_add_child(node, name, value);
}

void xml_delete_node(xml_node *node)
{
	if (node == nullptr)
		return;
	xml_node *parent = node->parent;
	if (parent != nullptr)
	{
		xml_node **nodeptr = &parent->child;
		while (*nodeptr != nullptr && *nodeptr != node)
			nodeptr = &(*nodeptr)->next;
		if (*nodeptr == node)
			*nodeptr = node->next;
	}
	free_node_recursive(node);
}

/***************************************************************************
    ATTRIBUTES
***************************************************************************/

xml_attribute *xml_find_attribute(xml_node *node, const char *attribute)
{
	for (xml_attribute *attr = node->attribute; attr != nullptr; attr = attr->next)
		if (strcmp(attr->name, attribute) == 0)
			return attr;
	return nullptr;
}

const char *xml_get_attribute_string(xml_node *node, const char *attribute, const char *defvalue)
{
	xml_attribute *attr = xml_find_attribute(node, attribute);
	return (attr != nullptr) ? attr->value : defvalue;
}

int xml_get_attribute_int(xml_node *node, const char *attribute, int defvalue)
{
	const char *string = xml_get_attribute_string(node, attribute, nullptr);
	int value;
	if (string == nullptr || sscanf(string, "%d", &value) != 1)
		return defvalue;
	return value;
}

float xml_get_attribute_float(xml_node *node, const char *attribute, float defvalue)
{
	const char *string = xml_get_attribute_string(node, attribute, nullptr);
	float value;
	if (string == nullptr || sscanf(string, "%f", &value) != 1)
		return defvalue;
	return value;
}

xml_attribute *xml_set_attribute_string(xml_node *node, const char *name, const char *value)
{
	xml_attribute *attr = xml_find_attribute(node, name);
	if (attr == nullptr)
		return (value != nullptr) ? add_attribute(node, name, value) : nullptr;

	// the old value goes only once the new one exists
	char *newvalue = nullptr;
	if (value != nullptr)
	{
		newvalue = copystring(value);
		if (newvalue == nullptr)
			return nullptr;
	}
	free(attr->value);
	attr->value = newvalue;
	return attr;
}

xml_attribute *xml_set_attribute_int(xml_node *node, const char *name, int value)
{
	char buffer[32];
	snprintf(buffer, sizeof(buffer), "%d", value);
	return xml_set_attribute_string(node, name, buffer);
}

xml_attribute *xml_set_attribute_float(xml_node *node, const char *name, float value)
{
	char buffer[512];
	snprintf(buffer, sizeof(buffer), "%f", double(value));
	return xml_set_attribute_string(node, name, buffer);
}

/***************************************************************************
    ESCAPING
***************************************************************************/

const char *xml_escape_text(const char *string)
{
	int pos = 0;
	escape_buffer[0] = 0;
	if (string == nullptr)
		return escape_buffer;

	for (const unsigned char *s = reinterpret_cast<const unsigned char *>(string); *s != 0; s++)
	{
		char piece[8];
		switch (*s)
		{
			case '"': strcpy(piece, "&quot;"); break;
			case '&': strcpy(piece, "&amp;"); break;
			case '<': strcpy(piece, "&lt;"); break;
			case '>': strcpy(piece, "&gt;"); break;
			default:
				if (*s >= 32 && *s <= 126)
				{
					piece[0] = static_cast<char>(*s);
					piece[1] = 0;
				}
				else
					snprintf(piece, sizeof(piece), "&#%d;", *s);
				break;
		}

		int length = int(strlen(piece));
		if (pos + length >= XML_ESCAPE_BUFFER)
			break;
		memcpy(escape_buffer + pos, piece, size_t(length) + 1);
		pos += length;
	}
	return escape_buffer;
}
