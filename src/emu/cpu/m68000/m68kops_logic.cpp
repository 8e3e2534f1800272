// AND, ANDI, OR, ORI, EOR, EORI and NOT rows.
#include "m68kops_alu.h"

namespace m68kops {
namespace {

row_list build_rows()
{
	row_list rows;
	for_sizes([&]<int Size>() {
		add_er_rows<OP_AND, Size>(rows, 0xc000, 8, 16);
		add_re_rows<OP_AND, Size>(rows, 0xc000);
		add_er_rows<OP_OR, Size>(rows, 0x8000, 8, 16);
		add_re_rows<OP_OR, Size>(rows, 0x8000);
		add_re_rows<OP_EOR, Size>(rows, 0xb000);
		const timing byte_word{ 8, 8, 2 };
		add_i_rows<OP_AND, Size>(rows, 0x0200, Size == 4 ? timing{ 14, 14, 2 } : byte_word);
		add_i_rows<OP_OR, Size>(rows, 0x0000, Size == 4 ? timing{ 16, 14, 2 } : byte_word);
		add_i_rows<OP_EOR, Size>(rows, 0x0a00, Size == 4 ? timing{ 16, 14, 2 } : byte_word);
		add_not_rows<Size>(rows);
	});
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_logic()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(7, m68ki_rows_logic);
