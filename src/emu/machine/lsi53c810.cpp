// LSI 53C810 SCSI controller and SCRIPTS processor.
#include "lsi53c810.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "chiputil.h"
#include "kivo.h"

namespace {

const char *const phase_names[8] = { "DATA_OUT", "DATA_IN", "CMD", "STATUS", "RESERVED_OUT??", "RESERVED_IN??", "MSG_OUT", "MSG_IN" };

typedef void (*opcode_handler)();

struct lsi_state
{
	uint8_t scntl0, scntl1, scntl2, scntl3;
	uint8_t scid;
	uint8_t socl;
	uint8_t dstat;
	uint8_t sstat0, sstat1, sstat2;
	uint32_t dsa;
	uint8_t istat;
	uint32_t dsp;
	uint32_t scratch_a;
	uint8_t dmode;
	uint8_t reg39;
	uint8_t dcntl;
	uint8_t reg40, reg41, reg48, reg4a, reg4d;
	uint32_t scratch_b;

	uint32_t dcmd;   // the current instruction word
	uint32_t temp;
	uint32_t dsps;
	int carry;
	int dma_icount;
	int halted;
	int last_id;

	void *devices[8];
	const LSI53C810interface *intf;
	opcode_handler dispatch[256];
};

lsi_state lsi;

uint32_t fetch(uint32_t address)
{
	return (lsi.intf != nullptr && lsi.intf->fetch != nullptr) ? lsi.intf->fetch(address) : 0;
}

uint32_t fetch_operand()
{
	const uint32_t word = fetch(lsi.dsp);
	lsi.dsp += 4;
	return word;
}

uint32_t sign_extend24(uint32_t v)
{
	return (v & 0x00800000) ? (v | 0xff000000) : (v & 0x00ffffff);
}

void set_byte(uint32_t &reg, int n, uint8_t value)
{
	reg = (reg & ~(0xffu << (8 * n))) | (uint32_t(value) << (8 * n));
}

void raise_irq()
{
	if (lsi.intf != nullptr && lsi.intf->irq_callback != nullptr)
		lsi.intf->irq_callback();
}

void dmaop_invalid()
{
	fatalerror("LSI53C810: Invalid SCRIPTS DMA opcode %08X at %08X", lsi.dcmd, lsi.dsp);
}

void dmaop_block_move()
{
	const uint32_t operand = fetch_operand();
	uint32_t count = lsi.dcmd & 0x00ffffff;
	uint32_t address = operand;
	if (lsi.dcmd & 0x20000000)
		address = fetch(address);
	if (lsi.dcmd & 0x10000000)
	{
		const uint32_t offset = sign_extend24(address);
		logerror("table offset: %x, DSA = %x\n", offset, lsi.dsa);
		const uint32_t entry = lsi.dsa + offset;
		logerror("Loading from table at %x\n", entry);
		count = fetch(entry);
		address = fetch(entry + 4);
	}
	logerror("block move: address %x count %x phase %x\n", address, count, (lsi.dcmd >> 24) & 7);
	if (lsi.scntl0 & 0x01)
		fatalerror("LSI53C810: dmaop_block_move not implemented in target mode");
	logerror("53c810: block_move not actually implemented\n");
}

void dmaop_select()
{
	fetch_operand();
	if (lsi.scntl0 & 0x01)
		logerror("LSI53C810: reselect ID #%d\n", (lsi.dcmd >> 16) & 7);
	else
	{
		logerror("53c810: SELECT: our ID %d, target ID %d\n", lsi.scid & 7, (lsi.dcmd >> 16) & 7);
		lsi.sstat1 &= ~0x07;
		if (lsi.dcmd & 0x01000000)
		{
			print_debug("53c810: want select with ATN, setting message phase\n");
			lsi.sstat1 |= 0x07;
		}
	}
}

void dmaop_wait_disconnect()
{
	fetch_operand();
	if (lsi.scntl0 & 0x01)
		fatalerror("LSI53C810: dmaop_wait_disconnect not implemented in target mode");
	fatalerror("LSI53C810: dmaop_wait_disconnect not implemented");
}

void dmaop_wait_reselect()
{
	fetch_operand();
	if (lsi.scntl0 & 0x01)
		fatalerror("LSI53C810: dmaop_wait_reselect not implemented in target mode");
	fatalerror("LSI53C810: dmaop_wait_reselect not implemented");
}

void set_clear(bool set)
{
	fetch_operand();
	auto apply = [set](uint8_t &reg, uint8_t bit) { reg = set ? uint8_t(reg | bit) : uint8_t(reg & ~bit); };
	if (lsi.dcmd & 0x008)
		apply(lsi.socl, 0x08);
	if (lsi.dcmd & 0x040)
		apply(lsi.socl, 0x40);
	if (lsi.dcmd & 0x200)
		apply(lsi.scntl0, 0x01);
	if (lsi.dcmd & 0x400)
		lsi.carry = set ? 1 : 0;
}

void dmaop_set() { set_clear(true); }
void dmaop_clear() { set_clear(false); }

void dmaop_move_from_sfbr()
{
	fatalerror("LSI53C810: dmaop_move_from_sfbr not implemented in target mode");
}

void dmaop_move_to_sfbr()
{
	fatalerror("LSI53C810: dmaop_move_to_sfbr not implemented");
}

void dmaop_read_modify_write()
{
	fatalerror("LSI53C810: dmaop_read_modify_write not implemented");
}

bool scripts_compare()
{
	if (lsi.dcmd & 0x00200000)
		fatalerror("LSI53C810: jump with carry test not implemented");
	if (lsi.dcmd & 0x00100000)
		fatalerror("LSI53C810: jump with interrupt on the fly not implemented");
	const int wanted = (lsi.dcmd >> 19) & 1;
	int result = wanted;
	int phase_test = 0, data_test = 0;
	if (lsi.dcmd & 0x00020000)
	{
		phase_test = 1;
		logerror("53c810: phase test.  current: %x.  target: %x\n", lsi.sstat1 & 7, (lsi.dcmd >> 24) & 7);
		result = ((lsi.dcmd >> 24) & 7) == (lsi.sstat1 & 7u) ? 1 : 0;
	}
	if (lsi.dcmd & 0x00040000)
	{
		data_test = 1;
		logerror("53c810: data test.  target: %x [not yet implemented]\n", lsi.dcmd & 0xff);
	}
	logerror("53c810: phase test %d  data test %d  wanted %d => pass %d\n", phase_test, data_test, wanted, result == wanted ? 1 : 0);
	return result == wanted;
}

void jump_or_call(bool call)
{
	if (!scripts_compare())
	{
		fetch_operand();
		return;
	}
	uint32_t target = fetch_operand();
	if (lsi.dcmd & 0x00800000)
	{
		// relative: the operand is a signed 24-bit displacement from the next instruction
		logerror("dsps = %x, dsp = %x\n", sign_extend24(target), lsi.dsp);
		target = sign_extend24(target) + lsi.dsp;
	}
	logerror("cur DSP %x, dest %x\n", lsi.dsp, target);
	if (call)
		lsi.temp = lsi.dsp;
	lsi.dsp = target;
}

void dmaop_jump() { jump_or_call(false); }
void dmaop_call() { jump_or_call(true); }

void dmaop_return()
{
	if (scripts_compare())
		lsi.dsp = lsi.temp;
	else
		fetch_operand();
}

void dmaop_interrupt()
{
	if (lsi.dcmd & 0x00100000)
		fatalerror("LSI53C810: INTFLY opcode not implemented");
	lsi.dsps = fetch_operand();
	lsi.istat |= 0x01;
	lsi.dstat |= 0x04;
	raise_irq();
	lsi.dma_icount = 0;
	lsi.halted = 1;
}

void dmaop_memory_move()
{
	const uint32_t src = fetch_operand();
	const uint32_t dst = fetch_operand();
	if (lsi.intf != nullptr && lsi.intf->dma_callback != nullptr)
		lsi.intf->dma_callback(src, dst, int(lsi.dcmd & 0x00ffffff), 1);
}

void dmaop_store()
{
	fatalerror("LSI53C810: dmaop_store not implemented");
}

void dmaop_load()
{
	fatalerror("LSI53C810: dmaop_load not implemented");
}

void build_dispatch()
{
	for (int op = 0; op < 256; op++)
	{
		opcode_handler h = dmaop_invalid;
		if (op < 0x40) h = dmaop_block_move;
		else if (op < 0x48) h = dmaop_select;
		else if (op < 0x50) h = dmaop_wait_disconnect;
		else if (op < 0x58) h = dmaop_wait_reselect;
		else if (op < 0x60) h = dmaop_set;
		else if (op < 0x68) h = dmaop_clear;
		else if (op < 0x70) h = dmaop_move_from_sfbr;
		else if (op < 0x78) h = dmaop_move_to_sfbr;
		else if (op < 0x80) h = dmaop_read_modify_write;
		else if (op < 0x88) h = dmaop_jump;
		else if (op < 0x90) h = dmaop_call;
		else if (op < 0x98) h = dmaop_return;
		else if (op < 0xa0) h = dmaop_interrupt;
		else if (op == 0xc0 || op == 0xc1) h = dmaop_memory_move;
		else if (op == 0xe0 || op == 0xe2 || op == 0xf0 || op == 0xf2) h = dmaop_store;
		else if (op == 0xe1 || op == 0xe3 || op == 0xf1 || op == 0xf3) h = dmaop_load;
		lsi.dispatch[op] = h;
	}
}

void execute_one()
{
	lsi.dcmd = fetch(lsi.dsp);
	lsi.dsp += 4;
	lsi.dispatch[lsi.dcmd >> 24]();
}

void run()
{
	lsi.dma_icount = 512;
	do
	{
		execute_one();
		lsi.dma_icount--;
	} while (lsi.dma_icount > 0);
}

void *device_at(int id)
{
	return lsi.devices[id & 7];
}

void delete_devices(running_machine *)
{
	for (void *&dev : lsi.devices)
	{
		if (dev != nullptr)
			scsi_delete_instance(dev);
		dev = nullptr;
	}
	lsi.intf = nullptr;
}

} // namespace

void lsi53c810_init(const LSI53C810interface *interface)
{
	delete_devices(nullptr);
	lsi = lsi_state{};
	lsi.intf = interface;
	build_dispatch();
	if (interface != nullptr && interface->scsidevs != nullptr)
	{
		const scsi_config_table *table = interface->scsidevs;
		for (int i = 0; i < table->devs_present && i < 8; i++)
		{
			const scsi_device_entry &e = table->devices[i];
			scsi_alloc_instance(e.scsiClass, &lsi.devices[e.scsiID & 7], e.diskID);
		}
	}
	chip_clear_at_exit(delete_devices);
}

uint8_t lsi53c810_reg_r(int reg)
{
	logerror("53c810: read reg %d:0x%x (PC=%x)\n", reg, reg, chip_log_pc());
	switch (reg)
	{
		case 0x00: return lsi.scntl0;
		case 0x01: return lsi.scntl1;
		case 0x02: return lsi.scntl2;
		case 0x03: return lsi.scntl3;
		case 0x04: return lsi.scid;
		case 0x09: return lsi.socl;
		case 0x0c: return lsi.dstat;
		case 0x0d: return lsi.sstat0;
		case 0x0e: return lsi.sstat1;
		case 0x0f: return lsi.sstat2;
		case 0x10: case 0x11: case 0x12: case 0x13: return uint8_t(lsi.dsa >> (8 * (reg & 3)));
		case 0x14: return lsi.istat;
		case 0x2c: case 0x2d: case 0x2e: case 0x2f: return uint8_t(lsi.dsp >> (8 * (reg & 3)));
		case 0x34: case 0x35: case 0x36: case 0x37: return uint8_t(lsi.scratch_a >> (8 * (reg & 3)));
		case 0x39: return lsi.reg39;
		case 0x3b: return lsi.dcntl;
		case 0x40: return lsi.reg40;
		case 0x41: return lsi.reg41;
		case 0x48: return lsi.reg48;
		case 0x4a: return lsi.reg4a;
		case 0x4d: return lsi.reg4d;
		case 0x5c: case 0x5d: case 0x5e: case 0x5f: return uint8_t(lsi.scratch_b >> (8 * (reg & 3)));
	}
	fatalerror("LSI53C810: reg_r: Unknown reg %02X", reg);
}

void lsi53c810_reg_w(int reg, uint8_t value)
{
	logerror("53c810: %02x to reg %d:0x%x (PC=%x)\n", value, reg, reg, chip_log_pc());
	switch (reg)
	{
		case 0x00: lsi.scntl0 = value; return;
		case 0x01: lsi.scntl1 = value; return;
		case 0x02: lsi.scntl2 = value; return;
		case 0x03: lsi.scntl3 = value; return;
		case 0x04: lsi.scid = value; return;
		case 0x09: lsi.socl = value; return;
		case 0x0d: lsi.sstat0 = value; return;
		case 0x0e: lsi.sstat1 = value; return;
		case 0x0f: lsi.sstat2 = value; return;
		case 0x10: case 0x11: case 0x12: case 0x13: set_byte(lsi.dsa, reg & 3, value); return;
		case 0x14: lsi.istat = value; return;
		case 0x2c: case 0x2d: case 0x2e: set_byte(lsi.dsp, reg & 3, value); return;
		case 0x2f:
			lsi.halted = 0;
			set_byte(lsi.dsp, 3, value);
			if (!(lsi.dmode & 0x01))
				run();
			return;
		case 0x34: case 0x35: case 0x36: case 0x37: set_byte(lsi.scratch_a, reg & 3, value); return;
		case 0x38: lsi.dmode = value; return;
		case 0x39: lsi.reg39 = value; return;
		case 0x3b:
			lsi.dcntl = value;
			if ((value & 0x04) && !lsi.halted)
			{
				if (value & 0x10)
				{
					execute_one();
					lsi.istat |= 0x03;
					lsi.dstat |= 0x08;
					raise_irq();
				}
				else
					run();
			}
			return;
		case 0x40: lsi.reg40 = value; return;
		case 0x41: lsi.reg41 = value; return;
		case 0x48: lsi.reg48 = value; return;
		case 0x4a: lsi.reg4a = value; return;
		case 0x4d: lsi.reg4d = value; return;
		case 0x5c: case 0x5d: case 0x5e: case 0x5f: set_byte(lsi.scratch_b, reg & 3, value); return;
	}
	fatalerror("LSI53C810: reg_w: Unknown reg %02X, %02X", reg, value);
}

void lsi53c810_read_data(int bytes, uint8_t *pData)
{
	if (void *dev = device_at(lsi.last_id))
		scsi_read_data(dev, pData, bytes);
	else
		logerror("lsi53c810: read unknown device SCSI ID %d\n", lsi.last_id);
}

void lsi53c810_write_data(int bytes, uint8_t *pData)
{
	if (void *dev = device_at(lsi.last_id))
		scsi_write_data(dev, pData, bytes);
	else
		logerror("lsi53c810: write to unknown device SCSI ID %d\n", lsi.last_id);
}

void *lsi53c810_get_device(int id)
{
	void *dev = device_at(id);
	if (dev == nullptr)
		return nullptr;
	logerror("lsi53c810: fetching dev pointer for SCSI ID %d\n", id);
	void *handle = nullptr;
	scsi_get_device(dev, &handle);
	return handle;
}

unsigned lsi53c810_dasm(char *buffer, size_t size, uint32_t pc)
{
	const uint32_t op = fetch(pc);
	const uint32_t dest = fetch(pc + 4);
	char text[160];
	if ((op & 0xf8000000) == 0x40000000)
		snprintf(text, sizeof(text), "SELECT%s %d, 0x%08X", (op & 0x01000000) ? " ATN" : "", (op >> 16) & 7, dest);
	else if ((op & 0xf8000000) == 0x58000000 || (op & 0xf8000000) == 0x60000000)
	{
		std::string s = ((op & 0xf8000000) == 0x58000000) ? "SET " : "CLEAR ";
		const struct { uint32_t bit; const char *name; } flags[] = { { 0x8, "ATN" }, { 0x40, "ACK" }, { 0x200, "TARGET" }, { 0x400, "CARRY" } };
		bool first = true;
		for (const auto &f : flags)
			if (op & f.bit)
			{
				if (!first)
					s += " AND ";
				s += f.name;
				first = false;
			}
		snprintf(text, sizeof(text), "%s", s.c_str());
	}
	else if ((op & 0xf8000000) == 0x80000000 || (op & 0xf8000000) == 0x88000000 || (op & 0xf8000000) == 0x98000000)
	{
		const char *name = ((op & 0xf8000000) == 0x80000000) ? "JUMP" : ((op & 0xf8000000) == 0x88000000) ? "CALL" : "INT";
		int n;
		if (op & 0x00800000)
			n = snprintf(text, sizeof(text), "%s REL(0x%08X)", name, sign_extend24(dest) + pc + 8);
		else
			n = snprintf(text, sizeof(text), "%s 0x%08X", name, dest);
		const uint32_t cond = op & 0x000b0000;
		if (cond == 0)
			snprintf(text + n, sizeof(text) - size_t(n), ", NOT??");
		else if (cond == 0x00080000)
			;
		else if (op & 0x00020000)
			snprintf(text + n, sizeof(text) - size_t(n), ", %s%s %s", (op & 0x00010000) ? "WHEN" : "IF", (op & 0x00080000) ? "" : " NOT", phase_names[(op >> 24) & 7]);
		else
			fatalerror("unknown op 0x%08X", op);
	}
	else if ((op & 0xe0000000) == 0x00000000)
		snprintf(text, sizeof(text), "MOVE FROM 0x%08X, WHEN %s", dest, phase_names[(op >> 24) & 7]);
	else if ((op & 0xe0000000) == 0x20000000)
		snprintf(text, sizeof(text), "MOVE 0x%08X, PTR 0x%08X, WHEN %s", op & 0x00ffffff, dest, phase_names[(op >> 24) & 7]);
	else
		fatalerror("unknown op 0x%08X", op);
	if (size > 0)
		snprintf(buffer, size, "%s", text);
	return 8;
}
