// Input sequences: up to 16 input codes combined with AND, OR and NOT, evaluated as a
// switch or as an analog value, written as tokens and display names, and built
// interactively by polling the controls.
#pragma once

#include <cstdint>

#include "input.h"

constexpr int SEQ_MAX = 16;

// Markers inside a sequence.
constexpr input_code SEQCODE_END = 0x80000000;
constexpr input_code SEQCODE_DEFAULT = 0x80000001;
constexpr input_code SEQCODE_NOT = 0x80000002;
constexpr input_code SEQCODE_OR = 0x80000003;

constexpr bool seqcode_is_marker(input_code code) { return (code & 0xf0000000u) == 0x80000000u; }

struct input_seq
{
	input_code code[SEQ_MAX];
};

// A sequence holding only END words.
input_seq input_seq_empty();
void input_seq_clear(input_seq *seq);
// Number of words before the first END (16 when there is none).
int input_seq_length(const input_seq *seq);
// Appends one word when it fits (a built sequence holds at most 15 words).
void input_seq_append(input_seq *seq, input_code code);
// Equality of the words up to the first END.
int input_seq_cmp(const input_seq *a, const input_seq *b);

int input_seq_pressed(const input_seq *seq);
int32_t input_seq_axis_value(const input_seq *seq, input_item_class *itemclass_ptr);

dstring *input_seq_to_tokens(dstring *string, const input_seq *seq);
int input_seq_from_tokens(const char *text, input_seq *seq);
dstring *input_seq_name(dstring *string, const input_seq *seq);

void input_seq_poll_start(input_item_class itemclass, const input_seq *startseq);
int input_seq_poll(input_seq *finalseq);
