// Input sequences: evaluation as a switch and as an analog value, token text, display
// names and interactive polling.
#include "inputseq.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "dstring.h"
#include "osdcore.h"

namespace {

// The polling state: the sequence being built, the class polled and the tick count of
// the last accepted code (0 = none yet).
input_seq poll_seq;
input_item_class poll_class;
osd_ticks_t poll_last_time;

// The position of the last word, or -1 when the sequence is empty.
int last_position(const input_seq *seq)
{
	return input_seq_length(seq) - 1;
}

input_code last_word(const input_seq *seq)
{
	int pos = last_position(seq);
	return (pos < 0) ? SEQCODE_END : seq->code[pos];
}

void remove_last(input_seq *seq)
{
	int pos = last_position(seq);
	if (pos >= 0)
		seq->code[pos] = SEQCODE_END;
}

// Groups separated by OR need a plain code each; NOT only before a switch.
bool seq_is_valid(const input_seq *seq)
{
	input_code prev = SEQCODE_END;
	int plain = 0;
	for (int pos = 0; pos < SEQ_MAX; pos++)
	{
		input_code code = seq->code[pos];
		if (code == INPUT_CODE_INVALID)
			return false;
		if (code == SEQCODE_OR || code == SEQCODE_END)
		{
			if (plain == 0 || seqcode_is_marker(prev))
				return false;
			if (code == SEQCODE_END)
				return true;
			plain = 0;
		}
		else if (code == SEQCODE_NOT)
		{
			if (prev == SEQCODE_NOT)
				return false;
		}
		else if (prev == SEQCODE_NOT)
		{
			if (INPUT_CODE_ITEMCLASS(code) != ITEM_CLASS_SWITCH)
				return false;
		}
		else
			plain++;
		prev = code;
	}
	return false;
}

} // namespace

/***************************************************************************
    BUILDING
***************************************************************************/

input_seq input_seq_empty()
{
	input_seq seq;
	input_seq_clear(&seq);
	return seq;
}

void input_seq_clear(input_seq *seq)
{
	for (int pos = 0; pos < SEQ_MAX; pos++)
		seq->code[pos] = SEQCODE_END;
}

int input_seq_length(const input_seq *seq)
{
	int pos = 0;
	while (pos < SEQ_MAX && seq->code[pos] != SEQCODE_END)
		pos++;
	return pos;
}

void input_seq_append(input_seq *seq, input_code code)
{
	if (seq->code[0] == SEQCODE_END)
	{
		seq->code[0] = code;
		seq->code[1] = SEQCODE_END;
		return;
	}
	for (int pos = 1; pos < SEQ_MAX; pos++)
		if (seq->code[pos] == SEQCODE_END)
		{
			if (pos <= SEQ_MAX - 2)
			{
				seq->code[pos] = code;
				seq->code[pos + 1] = SEQCODE_END;
			}
			return;
		}
}

int input_seq_cmp(const input_seq *a, const input_seq *b)
{
	for (int pos = 0; pos < SEQ_MAX; pos++)
	{
		if (a->code[pos] != b->code[pos])
			return 1;
		if (a->code[pos] == SEQCODE_END)
			break;
	}
	return 0;
}

/***************************************************************************
    EVALUATION
***************************************************************************/

int input_seq_pressed(const input_seq *seq)
{
	int result = 0;
	bool first = true;
	bool invert = false;
	for (int pos = 0; pos < SEQ_MAX; pos++)
	{
		input_code code = seq->code[pos];
		if (code == SEQCODE_NOT)
		{
			invert = true;
			continue;
		}
		if (code == SEQCODE_OR || code == SEQCODE_END)
		{
			if (result != 0 || code == SEQCODE_END)
				return result;
			first = true;
			invert = false;
			continue;
		}

		// a code; DEFAULT reads as not pressed
		int pressed = (code == SEQCODE_DEFAULT) ? 0 : input_code_pressed(code);
		if (first)
		{
			result = pressed ^ (invert ? 1 : 0);
			first = false;
		}
		else if (result != 0)
			result &= pressed ^ (invert ? 1 : 0);
		invert = false;
	}
	return result;
}

int32_t input_seq_axis_value(const input_seq *seq, input_item_class *itemclass_ptr)
{
	int32_t value = 0;
	input_item_class found = ITEM_CLASS_INVALID;
	bool enabled = true;
	bool invert = false;

	for (int pos = 0; pos < SEQ_MAX; pos++)
	{
		input_code code = seq->code[pos];
		if (code == SEQCODE_NOT)
		{
			invert = true;
			continue;
		}
		if (code == SEQCODE_OR || code == SEQCODE_END)
		{
			if (found != ITEM_CLASS_INVALID || code == SEQCODE_END)
				break;
			value = 0;
			enabled = true;
			invert = false;
			continue;
		}
		if (code == SEQCODE_DEFAULT || !enabled)
			continue;

		if (INPUT_CODE_ITEMCLASS(code) == ITEM_CLASS_SWITCH)
		{
			// switches gate the analog codes after them in the group
			enabled = enabled && ((input_code_pressed(code) != 0) != invert);
			invert = false;
			continue;
		}

		int32_t v = input_code_value(code);
		invert = false;
		if (v != 0)
		{
			if (INPUT_CODE_ITEMCLASS(code) == ITEM_CLASS_ABSOLUTE)
			{
				value = v;
				found = ITEM_CLASS_ABSOLUTE;
			}
			else if (INPUT_CODE_ITEMCLASS(code) == ITEM_CLASS_RELATIVE)
			{
				value += v;
				found = ITEM_CLASS_RELATIVE;
			}
		}
	}

	if (itemclass_ptr != nullptr)
		*itemclass_ptr = (value == 0) ? ITEM_CLASS_ABSOLUTE : found;
	return value;
}

/***************************************************************************
    TEXT
***************************************************************************/

dstring *input_seq_to_tokens(dstring *string, const input_seq *seq)
{
	dstring *token = dstring_alloc();
	dstring_copy_c(string, "");
	for (int pos = 0; pos < SEQ_MAX && seq->code[pos] != SEQCODE_END; pos++)
	{
		if (pos > 0)
			dstring_insert_c(string, -1, " ");
		input_code code = seq->code[pos];
		if (code == SEQCODE_OR)
			dstring_insert_c(string, -1, "OR");
		else if (code == SEQCODE_NOT)
			dstring_insert_c(string, -1, "NOT");
		else if (code == SEQCODE_DEFAULT)
			dstring_insert_c(string, -1, "DEFAULT");
		else
			dstring_insert(string, -1, input_code_to_token(token, code));
	}
	dstring_free(token);
	return string;
}

int input_seq_from_tokens(const char *text, input_seq *seq)
{
	input_seq_clear(seq);
	char *copy = strdup(text);
	if (copy == nullptr)
		return 1;

	char *cursor = copy;
	for (;;)
	{
		while (*cursor != 0 && isspace(static_cast<unsigned char>(*cursor)))
			cursor++;
		if (*cursor == 0)
			break;
		char *word = cursor;
		while (*cursor != 0 && !isspace(static_cast<unsigned char>(*cursor)))
		{
			*cursor = char(toupper(static_cast<unsigned char>(*cursor)));
			cursor++;
		}
		bool last = (*cursor == 0);
		*cursor = 0;

		input_code code;
		if (strcmp(word, "OR") == 0)
			code = SEQCODE_OR;
		else if (strcmp(word, "NOT") == 0)
			code = SEQCODE_NOT;
		else if (strcmp(word, "DEFAULT") == 0)
			code = SEQCODE_DEFAULT;
		else
			code = input_code_from_token(word);
		input_seq_append(seq, code);

		if (last)
			break;
		cursor++;
	}
	free(copy);
	return 1;
}

dstring *input_seq_name(dstring *string, const input_seq *seq)
{
	// drop codes without a name, and the markers that would then lead or trail
	input_seq clean;
	input_seq_clear(&clean);
	int count = 0;
	dstring *name = dstring_alloc();
	for (int pos = 0; pos < SEQ_MAX && seq->code[pos] != SEQCODE_END; pos++)
	{
		input_code code = seq->code[pos];
		if (seqcode_is_marker(code))
		{
			if (count > 0)
				clean.code[count++] = code;
		}
		else if (dstring_len(input_code_name(name, code)) > 0)
			clean.code[count++] = code;
		else
		{
			while (count > 0 && seqcode_is_marker(clean.code[count - 1]))
				clean.code[--count] = SEQCODE_END;
		}
	}

	dstring_copy_c(string, "");
	if (count == 0)
	{
		dstring_copy_c(string, (seq->code[0] == SEQCODE_END) ? "None" : "n/a");
		dstring_free(name);
		return string;
	}

	for (int pos = 0; pos < count; pos++)
	{
		if (pos > 0)
			dstring_insert_c(string, -1, " ");
		input_code code = clean.code[pos];
		if (code == SEQCODE_OR)
			dstring_insert_c(string, -1, "or");
		else if (code == SEQCODE_NOT)
			dstring_insert_c(string, -1, "not");
		else if (code != SEQCODE_DEFAULT)
			dstring_insert(string, -1, input_code_name(name, code));
	}
	dstring_free(name);
	return string;
}

/***************************************************************************
    POLLING
***************************************************************************/

void input_seq_poll_start(input_item_class itemclass, const input_seq *startseq)
{
	poll_class = itemclass;
	if (startseq != nullptr)
		poll_seq = *startseq;
	else
		input_seq_clear(&poll_seq);
	if (poll_seq.code[0] != SEQCODE_END)
		input_seq_append(&poll_seq, SEQCODE_OR);
	poll_last_time = 0;

	if (itemclass == ITEM_CLASS_SWITCH)
	{
		input_code_poll_switches(1);
		while (input_code_poll_switches(0) != INPUT_CODE_INVALID)
		{
		}
	}
	else
		input_code_poll_axes(1);
}

int input_seq_poll(input_seq *finalseq)
{
	input_code last = last_word(&poll_seq);

	if (poll_class == ITEM_CLASS_SWITCH)
	{
		input_code newcode = input_code_poll_switches(0);
		if (newcode != INPUT_CODE_INVALID)
		{
			// the same switch again toggles a NOT in front of it
			if (poll_seq.code[0] != SEQCODE_END && newcode == last)
			{
				remove_last(&poll_seq);
				if (last_word(&poll_seq) == SEQCODE_NOT)
				{
					remove_last(&poll_seq);
					input_seq_append(&poll_seq, last);
				}
				else
				{
					input_seq_append(&poll_seq, SEQCODE_NOT);
					input_seq_append(&poll_seq, last);
				}
			}
			else
				input_seq_append(&poll_seq, newcode);
			poll_last_time = osd_get_ticks();
		}
	}
	else
	{
		input_code newcode = input_code_poll_axes(0);
		if (newcode != INPUT_CODE_INVALID)
		{
			uint32_t lastclass = seqcode_is_marker(last) ? ITEM_CLASS_INVALID : INPUT_CODE_ITEMCLASS(last);
			uint32_t newclass = INPUT_CODE_ITEMCLASS(newcode);
			if ((lastclass == ITEM_CLASS_ABSOLUTE && newclass != ITEM_CLASS_ABSOLUTE)
				|| (lastclass == ITEM_CLASS_RELATIVE && newclass != ITEM_CLASS_RELATIVE))
				newcode = INPUT_CODE_INVALID;
		}
		if (newcode != INPUT_CODE_INVALID)
		{
			// the same axis again steps its modifier: none, then POS, then NEG
			if (INPUT_CODE_ITEMCLASS(newcode) == ITEM_CLASS_ABSOLUTE && !seqcode_is_marker(last)
				&& newcode == INPUT_CODE_SET_MODIFIER(last, ITEM_MODIFIER_NONE))
			{
				uint32_t modifier = INPUT_CODE_MODIFIER(last);
				modifier = (modifier == ITEM_MODIFIER_NONE) ? ITEM_MODIFIER_POS
					: (modifier == ITEM_MODIFIER_POS) ? ITEM_MODIFIER_NEG : ITEM_MODIFIER_NONE;
				poll_seq.code[last_position(&poll_seq)] = INPUT_CODE_SET_MODIFIER(last, modifier);
			}
			else
				input_seq_append(&poll_seq, newcode);
			poll_last_time = osd_get_ticks();
		}
	}

	if (poll_last_time != 0 && osd_get_ticks() > poll_last_time + osd_get_ticks_per_second() * 2 / 3)
	{
		if (!seq_is_valid(&poll_seq))
			input_seq_clear(&poll_seq);
		*finalseq = poll_seq;
		return 1;
	}
	return 0;
}
