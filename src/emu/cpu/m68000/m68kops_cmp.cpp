// CMP, CMPA, CMPI and CMPM rows.
#include "m68kops_alu.h"

namespace m68kops {
namespace {

row_list build_rows()
{
	row_list rows;
	for_sizes([&]<int Size>() {
		add_er_rows<OP_CMP, Size>(rows, 0xb000, 6, 14);
		add_i_rows<OP_CMP, Size>(rows, 0x0c00, Size == 4 ? timing{ 14, 12, 2 } : timing{ 8, 8, 2 });
		add_cmpm_rows<Size>(rows);
		if constexpr (Size != 1)
			add_a_rows<OP_CMP, Size>(rows, 0xb000);
	});
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_cmp()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(6, m68ki_rows_cmp);
