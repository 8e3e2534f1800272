// What the table-driven encoders of the CPU tests share: a program of bus units (bytes
// or words) from an origin, named labels, references to labels patched once the
// program is finished, and the lookup of a mnemonic in an encoder's table.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// The row of an encoder's table (any record with a `name`) for the mnemonic.
template<typename Def> const Def &find_mnemonic(const std::vector<Def> &table, const std::string &name)
{
	for (const Def &d : table)
		if (name == d.name)
			return d;
	throw std::invalid_argument("unknown mnemonic " + name);
}

template<typename Unit, typename Ref> class label_program
{
public:
	explicit label_program(uint16_t origin) : m_origin(origin) {}

	uint16_t here() const { return uint16_t(m_origin + m_units.size()); }
	void label(const std::string &name) { m_labels[name] = here(); }
	uint16_t at(const std::string &name) const { return m_labels.at(name); }

protected:
	void emit(Unit u) { m_units.push_back(u); }
	// A reference to the label from the unit at index `at`, patched by resolve.
	void refer(size_t at, const std::string &label, const Ref &ref) { m_fixups.push_back({at, label, ref}); }
	// The units with every reference patched: patch(units, index, label address, ref).
	template<typename F> std::vector<Unit> resolve(F patch) const
	{
		std::vector<Unit> out = m_units;
		for (const fixup &f : m_fixups)
		{
			const auto it = m_labels.find(f.label);
			if (it == m_labels.end())
				throw std::invalid_argument("unknown label " + f.label);
			patch(out, f.at, it->second, f.ref);
		}
		return out;
	}

	uint16_t m_origin;
	std::vector<Unit> m_units;

private:
	struct fixup
	{
		size_t at;
		std::string label;
		Ref ref;
	};
	std::map<std::string, uint16_t> m_labels;
	std::vector<fixup> m_fixups;
};
