// The COP400 family as one definition: the live context, the instruction set, the
// opcode tables, the execute loop with its skip and LBI-run sequencing, and the info
// functions. cop410.cpp and cop420.cpp each instantiate it with their variant record,
// so each core type has its own live context, cycle counter and tables.
#pragma once

#include <cstdio>
#include <cstring>

#include "cop400.h"
#include "kivo.h"
#include "memory.h"
#include "state.h"

// A variant record gives: context (the context type), is420, program_mask, icount (a
// reference to the core's counter), module (save-state module), name, family, file.
template<class V> struct cop400_core
{
	typedef typename V::context context;
	static constexpr bool is420 = V::is420;

	static inline context R;

	// ---- memory and ports ----

	static MEMORY_INLINE uint8_t rom(uint32_t address) { return opcode_read8(address & V::program_mask); }
	static MEMORY_INLINE uint8_t ram_r() { return data_read_byte_8(R.B & 0x3F); }
	static MEMORY_INLINE void ram_w(uint8_t v) { data_write_byte_8(R.B & 0x3F, v); }
	static MEMORY_INLINE uint8_t port_r(uint32_t port) { return io_read_byte_8(port); }
	static MEMORY_INLINE void port_w(uint32_t port, uint8_t v) { io_write_byte_8(port, v); }

	static MEMORY_INLINE uint8_t Br() { return (R.B >> 4) & 3; }
	static MEMORY_INLINE uint8_t Bd() { return R.B & 0x0F; }
	static MEMORY_INLINE void set_B(unsigned br, unsigned bd) { R.B = uint8_t(((br & 3) << 4) | (bd & 0x0F)); }

	static MEMORY_INLINE void push(uint16_t address)
	{
		if constexpr (is420)
			R.SC = R.SB;
		R.SB = R.SA;
		R.SA = address;
	}

	static MEMORY_INLINE void pop()
	{
		R.PC = R.SA;
		R.SA = R.SB;
		if constexpr (is420)
			R.SB = R.SC;
	}

	static void write_L_if_enabled()
	{
		if (R.EN & 4)
			port_w(COP400_PORT_L, R.Q);
	}

	// ---- first-byte instructions ----

	static void illegal(uint8_t)
	{
		const uint16_t at = uint16_t(R.PC - 1);
		logerror("ICOP400:  PC = %04x,  Illegal opcode = %02x\n", at, rom(at));
	}

	static void clra(uint8_t) { R.A = 0; }
	static void nop(uint8_t) {}
	static void comp(uint8_t) { R.A ^= 0x0F; }
	static void skc(uint8_t) { R.skip = R.C == 1; }
	static void ske(uint8_t) { R.skip = R.A == ram_r(); }
	static void sc(uint8_t) { R.C = 1; }
	static void rc(uint8_t) { R.C = 0; }
	static void xor_(uint8_t) { R.A ^= ram_r(); }
	static void add(uint8_t) { R.A = (R.A + ram_r()) & 0x0F; }
	static void cba(uint8_t) { R.A = Bd(); }
	static void cab(uint8_t) { set_B(Br(), R.A); }
	static void ret(uint8_t) { pop(); }
	static void retsk(uint8_t) { pop(); R.skip = 1; }

	// bit of M named by the opcode's row: 01 -> 0, 11 -> 1, 03 -> 2, 13 -> 3
	static constexpr int skip_bit(uint8_t op) { return ((op & 0x02) ? 2 : 0) | ((op >> 4) & 1); }
	static void skmbz(uint8_t op) { R.skip = !((ram_r() >> skip_bit(op)) & 1); }

	// RMB and SMB: the bit each opcode names
	static constexpr int rmb_bit(uint8_t op) { return op == 0x4C ? 0 : op == 0x45 ? 1 : 2; }
	static constexpr int smb_bit(uint8_t op) { return op == 0x4D ? 0 : op == 0x47 ? 1 : op == 0x46 ? 2 : 3; }
	static void rmb(uint8_t op) { ram_w(uint8_t(ram_r() & ~(1 << rmb_bit(op)))); }
	static void smb(uint8_t op) { ram_w(uint8_t(ram_r() | (1 << smb_bit(op)))); }

	static MEMORY_INLINE uint8_t exchange()
	{
		const uint8_t m = ram_r();
		ram_w(R.A);
		R.A = m;
		return m;
	}
	static void ld(uint8_t op) { R.A = ram_r(); set_B(Br() ^ (op >> 4), Bd()); }
	static void x(uint8_t op) { exchange(); set_B(Br() ^ (op >> 4), Bd()); }
	static void xis(uint8_t op)
	{
		exchange();
		const unsigned r = (op == 0x14) ? 0 : (op >> 4) & 3;
		R.skip = Bd() == 15;
		set_B(Br() ^ r, Bd() + 1);
	}
	static void xds(uint8_t op)
	{
		exchange();
		R.skip = Bd() == 0;
		set_B(Br() ^ ((op >> 4) & 3), Bd() - 1);
	}
	static void lbi(uint8_t op) { set_B(op >> 4, op + 1u); R.skipLBI = 1; }
	static void stii(uint8_t op) { ram_w(op & 0x0F); set_B(Br(), Bd() + 1); }

	static void asc(uint8_t)
	{
		const unsigned t = R.A + R.C + ram_r();
		if (t > 15)
		{
			R.A = t & 0x0F;
			R.C = 1;
			R.skip = 1;
		}
		else
		{
			R.A = uint8_t(t);
			R.C = 0;
		}
	}
	static void casc(uint8_t)
	{
		const unsigned t = (R.A ^ 0x0F) + ram_r() + R.C;
		R.C = t > 15;
		if (t > 15)
		{
			R.A = t & 0x0F;
			R.skip = 1;
		}
		else
			R.A = uint8_t(t);
	}
	static void aisc(uint8_t op)
	{
		const unsigned sum = R.A + (op & 0x0F);
		if (sum > 15)
		{
			R.A = sum & 0x0F;
			R.skip = 1;
		}
		else
			R.A = uint8_t(sum);
	}
	static void xabr(uint8_t)
	{
		const uint8_t a = R.A;
		R.A = Br();
		set_B(a & 3, Bd());
	}
	static void skt(uint8_t)
	{
		if constexpr (is420)
			if (R.timerlatch == 1)
			{
				R.skip = 1;
				R.timerlatch = 0;
			}
	}
	static void adt(uint8_t) { R.A = (R.A + 10) & 0x0F; }

	static void xas(uint8_t)
	{
		const uint8_t a = R.A;
		R.A = R.SIO;
		R.SIO = a;
		R.SKL = R.C;
		port_w(COP400_PORT_SK, R.C);
	}

	static void xad(uint8_t)
	{
		const uint8_t n = rom(R.PC);
		R.PC++;
		const uint8_t m = data_read_byte_8(n & 0x3F);
		data_write_byte_8(n & 0x3F, R.A);
		R.A = m;
	}

	static void group33(uint8_t)
	{
		const uint8_t n = rom(R.PC);
		R.PC++;
		table33[n].handler(n);
	}

	static void jmp(uint8_t op)
	{
		const uint8_t n = rom(R.PC);
		R.PC = uint16_t(((op & 3) << 8) | n);
	}
	static void jsr(uint8_t op)
	{
		const uint8_t n = rom(R.PC);
		push(uint16_t(R.PC + 1));
		R.PC = uint16_t(((op & 3) << 8) | n);
	}
	static void jp_jsrp(uint8_t op)
	{
		if (R.PC >= 0x80 && R.PC <= 0xFF)
			R.PC = uint16_t((R.PC & 0x380) | (op & 0x7F));
		else if (op >= 0xC0)
			R.PC = uint16_t((R.PC & 0x3C0) | (op & 0x3F));
		else
		{
			push(R.PC);
			R.PC = uint16_t(0x80 | (op & 0x3F));
		}
	}
	// Resumes at the instruction after LQID: its return address is the one it pushes.
	static void lqid(uint8_t)
	{
		push(R.PC);
		R.PC = uint16_t((R.PC & 0x300) | (R.A << 4) | ram_r());
		R.Q = rom(R.PC);
		write_L_if_enabled();
		pop();
	}
	static void jid(uint8_t)
	{
		const uint16_t page = R.PC & 0x300;
		R.PC = uint16_t(page | rom(uint32_t(page | (R.A << 4) | ram_r())));
	}

	// ---- the 0x33 group ----

	static void skgbz(uint8_t n) { R.skip = !((port_r(COP400_PORT_G) >> skip_bit(n)) & 1); }
	static void skgz(uint8_t) { R.skip = port_r(COP400_PORT_G) == 0; }
	static void ing(uint8_t) { R.A = port_r(COP400_PORT_G); }
	static void inl(uint8_t)
	{
		const uint8_t v = port_r(COP400_PORT_L);
		ram_w(v >> 4);
		R.A = v & 0x0F;
	}
	static void omg(uint8_t)
	{
		R.G = ram_r();
		port_w(COP400_PORT_G, R.G & R.G_mask);
	}
	static void camq(uint8_t)
	{
		R.Q = uint8_t((R.A << 4) | ram_r());
		write_L_if_enabled();
	}
	static void obd(uint8_t) { port_w(COP400_PORT_D, R.B & R.D_mask); }
	static void lei(uint8_t n)
	{
		R.EN = n & 0x0F;
		write_L_if_enabled();
	}
	static void inin(uint8_t) { R.A = port_r(COP400_PORT_IN); }
	static void cqma(uint8_t)
	{
		ram_w(R.Q >> 4);
		R.A = R.Q & 0x0F;
	}
	static void ogi(uint8_t n)
	{
		R.G = n & 0x0F;
		port_w(COP400_PORT_G, R.G & R.G_mask);
	}
	static void lbi33(uint8_t n) { R.B = n & 0x3F; R.skipLBI = 1; }

	// ---- tables ----

	static constexpr bool is_lbi_op(unsigned op) { return (op & 0xC8) == 0x08; }
	static constexpr bool is_lbi_33_op(unsigned n)
	{
		return is420 && n >= 0x81 && n <= 0xB8 && (n & 0x0F) >= 1 && (n & 0x0F) <= 8;
	}
	static constexpr bool is_jump(unsigned op)
	{
		const unsigned top = is420 ? 3 : 1;
		return (op >= 0x60 && op <= 0x60 + top) || (op >= 0x68 && op <= 0x68 + top);
	}
	static constexpr unsigned length_of(unsigned op) { return (op == 0x23 || op == 0x33 || is_jump(op)) ? 2 : 1; }

	static constexpr cop400_opcode_entry main_entry(unsigned op)
	{
		auto e = [](unsigned cycles, void (*h)(uint8_t)) { return cop400_opcode_entry{ cycles, h }; };
		if (is_lbi_op(op))
			return e(1, lbi);
		if (op >= 0x51 && op <= 0x5F)
			return e(1, aisc);
		if (op >= 0x70 && op <= 0x7F)
			return e(1, stii);
		if (op >= 0x80 && op != 0xBF && op != 0xFF)
			return e(1, jp_jsrp);
		if (op >= 0x60 && op <= 0x6F)
		{
			if (!is_jump(op))
				return e(1, illegal);
			return e(2, (op & 0x08) ? jsr : jmp);
		}
		switch (op)
		{
			case 0x00: return e(1, clra);
			case 0x01: case 0x11: case 0x03: case 0x13: return e(1, skmbz);
			case 0x02: return e(1, xor_);
			case 0x04: case 0x14: case 0x24: case 0x34: return e(1, xis);
			case 0x05: case 0x15: case 0x25: case 0x35: return e(1, ld);
			case 0x06: case 0x16: case 0x26: case 0x36: return e(1, x);
			case 0x07: case 0x17: case 0x27: case 0x37: return e(1, xds);
			case 0x10: return is420 ? e(1, casc) : e(1, illegal);
			case 0x12: return is420 ? e(1, xabr) : e(1, illegal);
			case 0x20: return e(1, skc);
			case 0x21: return e(1, ske);
			case 0x22: return e(1, sc);
			case 0x23: return e(2, xad);
			case 0x30: return e(1, asc);
			case 0x31: return e(1, add);
			case 0x32: return e(1, rc);
			case 0x33: return e(2, group33);
			case 0x40: return e(1, comp);
			case 0x41: return is420 ? e(1, skt) : e(1, illegal);
			case 0x42: case 0x43: case 0x45: case 0x4C: return e(1, rmb);
			case 0x44: return e(1, nop);
			case 0x46: case 0x47: case 0x4B: case 0x4D: return e(1, smb);
			case 0x48: return e(1, ret);
			case 0x49: return e(1, retsk);
			case 0x4A: return is420 ? e(1, adt) : e(1, illegal);
			case 0x4E: return e(1, cba);
			case 0x4F: return e(1, xas);
			case 0x50: return e(1, cab);
			case 0xBF: return e(is420 ? 2 : 1, lqid);
			case 0xFF: return e(1, jid);
			default: return e(1, illegal);
		}
	}

	static constexpr cop400_opcode_entry group_entry(unsigned n)
	{
		auto e = [](void (*h)(uint8_t)) { return cop400_opcode_entry{ 1, h }; };
		if (n >= 0x60 && n <= 0x6F)
			return e(lei);
		if constexpr (is420)
		{
			if (n >= 0x50 && n <= 0x5F)
				return e(ogi);
			if (is_lbi_33_op(n))
				return e(lbi33);
			if (n == 0x00 || n == 0x28)
				return e(inin);
			if (n == 0x2C)
				return e(cqma);
		}
		switch (n)
		{
			case 0x01: case 0x11: case 0x03: case 0x13: return e(skgbz);
			case 0x21: return e(skgz);
			case 0x2A: return e(ing);
			case 0x2E: return e(inl);
			case 0x3A: return e(omg);
			case 0x3C: return e(camq);
			case 0x3E: return e(obd);
			default: return e(illegal);
		}
	}

	template<typename T, typename F> static constexpr std::array<T, 256> build(F f)
	{
		std::array<T, 256> t{};
		for (unsigned i = 0; i < 256; i++)
			t[i] = f(i);
		return t;
	}

	static const cop400_opcode_table table;
	static const cop400_opcode_table table33;
	static const std::array<uint8_t, 256> instruction_length;
	static const std::array<uint8_t, 256> is_lbi;
	static const std::array<uint8_t, 256> is_lbi_33;

	// ---- execution ----

	static MEMORY_INLINE void time_base(unsigned cycles)
	{
		if constexpr (is420)
		{
			R.counter = uint16_t(R.counter + cycles);
			if (R.counter > 1024)
			{
				R.timerlatch = 1;
				R.counter = 0;
			}
		}
	}

	static int execute(int cycles)
	{
		int32_t &icount = V::icount;
		icount = cycles;
		do
		{
			R.PREVPC = R.PC;
			const uint8_t op = rom(R.PC);
			if (R.skipLBI)
			{
				bool run = is_lbi[op];
				if constexpr (is420)
					if (op == 0x33)
						run = is_lbi_33[rom(R.PC + 1u)];
				if (run)
				{
					R.PC = uint16_t(R.PC + instruction_length[op]);
					icount -= int32_t(table[op].cycles);
					time_base(table[op].cycles);
					continue;
				}
				R.skipLBI = 0;
			}
			R.PC++;
			table[op].handler(op);
			unsigned spent = table[op].cycles;
			icount -= int32_t(spent);
			if (R.skip)
			{
				R.skip = 0;
				const uint8_t next = rom(R.PC);
				R.PC = uint16_t(R.PC + instruction_length[next]);
				spent = table[next].cycles;
				icount -= int32_t(spent);
			}
			time_base(spent);
		} while (icount > 0);
		return cycles - icount;
	}

	// ---- the core interface ----

	static void init(int index, int, const void *, cpu_irq_callback)
	{
		memset(&R, 0, sizeof(R));
		R.G_mask = 0x0F;
		R.D_mask = 0x0F;

		const char *m = V::module;
		state_save_register_memory(m, index, "PC", &R.PC, 2, 1);
		state_save_register_memory(m, index, "R.PREVPC", &R.PREVPC, 2, 1);
		state_save_register_memory(m, index, "A", &R.A, 1, 1);
		state_save_register_memory(m, index, "B", &R.B, 1, 1);
		state_save_register_memory(m, index, "C", &R.C, 1, 1);
		state_save_register_memory(m, index, "EN", &R.EN, 1, 1);
		state_save_register_memory(m, index, "G", &R.G, 1, 1);
		state_save_register_memory(m, index, "Q", &R.Q, 1, 1);
		state_save_register_memory(m, index, "SA", &R.SA, 2, 1);
		state_save_register_memory(m, index, "SB", &R.SB, 2, 1);
		if constexpr (is420)
			state_save_register_memory(m, index, "SC", &R.SC, 2, 1);
		state_save_register_memory(m, index, "SIO", &R.SIO, 1, 1);
		state_save_register_memory(m, index, "SKL", &R.SKL, 1, 1);
		state_save_register_memory(m, index, "skip", &R.skip, 1, 1);
		state_save_register_memory(m, index, "skipLBI", &R.skipLBI, 1, 1);
		if constexpr (is420)
		{
			state_save_register_memory(m, index, "R.timerlatch", &R.timerlatch, 1, 1);
			state_save_register_memory(m, index, "R.counter", &R.counter, 2, 1);
		}
		state_save_register_memory(m, index, "R.G_mask", &R.G_mask, 1, 1);
		state_save_register_memory(m, index, "R.D_mask", &R.D_mask, 1, 1);
	}

	static void reset()
	{
		R.PC = 0;
		R.A = 0;
		R.B = 0;
		R.C = 0;
		port_w(COP400_PORT_D, 0);
		R.G = 0;
		R.EN = 0;
		port_w(COP400_PORT_G, 0);
	}

	static void get_context(void *dst)
	{
		if (dst != nullptr)
			memcpy(dst, &R, sizeof(R));
	}

	static void set_context(void *src)
	{
		if (src != nullptr)
			memcpy(&R, src, sizeof(R));
	}

	static void set_info(uint32_t state, cpu_info_value *info)
	{
		const uint16_t w = uint16_t(info->i);
		const uint8_t b = uint8_t(info->i);
		switch (state)
		{
			case CPUINFO_INT_PC:
			case CPUINFO_INT_REGISTER + COP400_PC: R.PC = w; break;
			case CPUINFO_INT_REGISTER + COP400_A: R.A = b; break;
			case CPUINFO_INT_REGISTER + COP400_B: R.B = b; break;
			case CPUINFO_INT_REGISTER + COP400_C: R.C = b; break;
			case CPUINFO_INT_REGISTER + COP400_G: R.G = b; break;
			case CPUINFO_INT_REGISTER + COP400_EN: R.EN = b; break;
			case CPUINFO_INT_REGISTER + COP400_Q: R.Q = b; break;
			case CPUINFO_INT_REGISTER + COP400_SA: R.SA = w; break;
			case CPUINFO_INT_REGISTER + COP400_SB: R.SB = w; break;
			case CPUINFO_INT_REGISTER + COP400_SC:
				if constexpr (is420)
					R.SC = w;
				break;
			case CPUINFO_INT_REGISTER + COP400_SIO: R.SIO = b; break;
			case CPUINFO_INT_REGISTER + COP400_SKL: R.SKL = b; break;
			default: break;
		}
	}

	static void get_info(uint32_t state, cpu_info_value *info)
	{
		switch (state)
		{
			case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(context); break;
			case CPUINFO_INT_INPUT_LINES: info->i = 0; break;
			case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
			case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
			case CPUINFO_INT_CLOCK_DIVIDER: info->i = 4; break;
			case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
			case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 2; break;
			case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
			case CPUINFO_INT_MAX_CYCLES: info->i = 2; break;
			case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM:
			case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA:
			case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
			case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = is420 ? 10 : 9; break;
			case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 8; break;
			case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 9; break;
			case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
			case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
			case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
			case CPUINFO_INT_PC:
			case CPUINFO_INT_REGISTER + COP400_PC: info->i = R.PC; break;
			case CPUINFO_INT_PREVIOUSPC: info->i = R.PREVPC; break;
			case CPUINFO_INT_INPUT_STATE + 0: info->i = 0; break;
			case CPUINFO_INT_REGISTER + COP400_A: info->i = R.A; break;
			case CPUINFO_INT_REGISTER + COP400_B: info->i = R.B; break;
			case CPUINFO_INT_REGISTER + COP400_C: info->i = R.C; break;
			case CPUINFO_INT_REGISTER + COP400_G: info->i = R.G; break;
			case CPUINFO_INT_REGISTER + COP400_EN: info->i = R.EN; break;
			case CPUINFO_INT_REGISTER + COP400_Q: info->i = R.Q; break;
			case CPUINFO_INT_REGISTER + COP400_SA: info->i = R.SA; break;
			case CPUINFO_INT_REGISTER + COP400_SB: info->i = R.SB; break;
			case CPUINFO_INT_REGISTER + COP400_SC:
				if constexpr (is420)
					info->i = R.SC;
				break;
			case CPUINFO_INT_REGISTER + COP400_SIO: info->i = R.SIO; break;
			case CPUINFO_INT_REGISTER + COP400_SKL: info->i = R.SKL; break;

			case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(set_info); break;
			case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(get_context); break;
			case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(set_context); break;
			case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(init); break;
			case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(reset); break;
			case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(execute); break;
			case CPUINFO_PTR_BURN: info->f = nullptr; break;
			case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &V::icount; break;
			case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_DATA: info->f = cpuinfo_fct(V::internal_ram_map); break;

			case CPUINFO_STR_NAME: cpuinfo_set_text(info, V::name, 0); break;
			case CPUINFO_STR_CORE_FAMILY: cpuinfo_set_text(info, V::family, 0); break;
			case CPUINFO_STR_CORE_VERSION: cpuinfo_set_text(info, "1.0", 0); break;
			case CPUINFO_STR_CORE_FILE: cpuinfo_set_text(info, V::file, 0); break;
			case CPUINFO_STR_CORE_CREDITS: cpuinfo_set_text(info, "COP400 cores by the kivo developers", 0); break;
			case CPUINFO_STR_FLAGS: cpuinfo_set_text(info, " ", 0); break;
			case CPUINFO_STR_REGISTER + COP400_PC: cpuinfo_set_text(info, "PC:%04X", R.PC); break;
			case CPUINFO_STR_REGISTER + COP400_A: cpuinfo_set_text(info, "A:%01X", R.A); break;
			case CPUINFO_STR_REGISTER + COP400_B: cpuinfo_set_text(info, "B:%02X", R.B); break;
			case CPUINFO_STR_REGISTER + COP400_C: cpuinfo_set_text(info, "C:%01X", R.C); break;
			case CPUINFO_STR_REGISTER + COP400_G: cpuinfo_set_text(info, "G:%01X", R.G); break;
			case CPUINFO_STR_REGISTER + COP400_EN: cpuinfo_set_text(info, "EN:%01X", R.EN); break;
			case CPUINFO_STR_REGISTER + COP400_Q: cpuinfo_set_text(info, "Q:%02X", R.Q); break;
			case CPUINFO_STR_REGISTER + COP400_SA: cpuinfo_set_text(info, "SA:%04X", R.SA); break;
			case CPUINFO_STR_REGISTER + COP400_SB: cpuinfo_set_text(info, "SB:%04X", R.SB); break;
			case CPUINFO_STR_REGISTER + COP400_SC:
				if constexpr (is420)
					cpuinfo_set_text(info, "SC:%04X", R.SC);
				break;
			case CPUINFO_STR_REGISTER + COP400_SIO: cpuinfo_set_text(info, "SIO:%01X", R.SIO); break;
			case CPUINFO_STR_REGISTER + COP400_SKL: cpuinfo_set_text(info, "SKL:%01X", R.SKL); break;
			default: break;
		}
	}
};

// The tables, built at compile time from the rules above.
template<class V> constinit const cop400_opcode_table cop400_core<V>::table = cop400_core<V>::template build<cop400_opcode_entry>(cop400_core<V>::main_entry);
template<class V> constinit const cop400_opcode_table cop400_core<V>::table33 = cop400_core<V>::template build<cop400_opcode_entry>(cop400_core<V>::group_entry);
template<class V> constinit const std::array<uint8_t, 256> cop400_core<V>::instruction_length = cop400_core<V>::template build<uint8_t>([](unsigned op) { return uint8_t(cop400_core<V>::length_of(op)); });
template<class V> constinit const std::array<uint8_t, 256> cop400_core<V>::is_lbi = cop400_core<V>::template build<uint8_t>([](unsigned op) { return uint8_t(cop400_core<V>::is_lbi_op(op)); });
template<class V> constinit const std::array<uint8_t, 256> cop400_core<V>::is_lbi_33 = cop400_core<V>::template build<uint8_t>([](unsigned n) { return uint8_t(cop400_core<V>::is_lbi_33_op(n)); });
