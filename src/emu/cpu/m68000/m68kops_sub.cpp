// SUB, SUBA, SUBI, SUBQ and SUBX rows.
#include "m68kops_alu.h"

namespace m68kops {
namespace {

row_list build_rows()
{
	row_list rows;
	for_sizes([&]<int Size>() {
		add_er_rows<OP_SUB, Size>(rows, 0x9000, 8, 16);
		add_re_rows<OP_SUB, Size>(rows, 0x9000);
		add_i_rows<OP_SUB, Size>(rows, 0x0400, Size == 4 ? timing{ 16, 14, 2 } : timing{ 8, 8, 2 });
		add_q_rows<OP_SUB, Size>(rows);
		add_x_rows<OP_SUB, Size>(rows, 0x9000);
		if constexpr (Size != 1)
			add_a_rows<OP_SUB, Size>(rows, 0x9000);
	});
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_sub()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(5, m68ki_rows_sub);
