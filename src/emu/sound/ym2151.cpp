// OPM (YM2151) engine: tables, operators, envelopes, LFO, noise, register decoding,
// timers and the interrupt line.
//
// Frequencies come from a table of phase increments per key code and key fraction
// (11 octave rows of 768, with guard rows so that phase modulation never leaves it);
// operators look up a logarithmic sine and turn attenuation into level through an
// exponential table, so the per-sample path is integer adds, shifts and lookups.
#include "ym2151.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmtables.h"
#include "kivo.h"
#include "state.h"
#include "timer.h"

using namespace fmtables;

static const char SOURCE_FILE[] = "src/emu/sound/ym2151";

enum { EG_OFF = 0, EG_REL, EG_SUS, EG_DEC, EG_ATT };
enum { M1 = 0, M2, C1, C2 };

static uint32_t d1l_table[16];

static const uint32_t dt2_offsets[4] = { 0, 384, 500, 608 };

// Phase increments of the reference octave: 12 notes × 64 key fractions.
static const uint16_t phase_increment_rom[768] =
{
	1299, 1300, 1301, 1302, 1303, 1304, 1305, 1306, 1308, 1309, 1310, 1311, 1313, 1314, 1315, 1316,
	1318, 1319, 1320, 1321, 1322, 1323, 1324, 1325, 1327, 1328, 1329, 1330, 1332, 1333, 1334, 1335,
	1337, 1338, 1339, 1340, 1341, 1342, 1343, 1344, 1346, 1347, 1348, 1349, 1351, 1352, 1353, 1354,
	1356, 1357, 1358, 1359, 1361, 1362, 1363, 1364, 1366, 1367, 1368, 1369, 1371, 1372, 1373, 1374,
	1376, 1377, 1378, 1379, 1381, 1382, 1383, 1384, 1386, 1387, 1388, 1389, 1391, 1392, 1393, 1394,
	1396, 1397, 1398, 1399, 1401, 1402, 1403, 1404, 1406, 1407, 1408, 1409, 1411, 1412, 1413, 1414,
	1416, 1417, 1418, 1419, 1421, 1422, 1423, 1424, 1426, 1427, 1429, 1430, 1431, 1432, 1434, 1435,
	1437, 1438, 1439, 1440, 1442, 1443, 1444, 1445, 1447, 1448, 1449, 1450, 1452, 1453, 1454, 1455,
	1458, 1459, 1460, 1461, 1463, 1464, 1465, 1466, 1468, 1469, 1471, 1472, 1473, 1474, 1476, 1477,
	1479, 1480, 1481, 1482, 1484, 1485, 1486, 1487, 1489, 1490, 1492, 1493, 1494, 1495, 1497, 1498,
	1501, 1502, 1503, 1504, 1506, 1507, 1509, 1510, 1512, 1513, 1514, 1515, 1517, 1518, 1520, 1521,
	1523, 1524, 1525, 1526, 1528, 1529, 1531, 1532, 1534, 1535, 1536, 1537, 1539, 1540, 1542, 1543,
	1545, 1546, 1547, 1548, 1550, 1551, 1553, 1554, 1556, 1557, 1558, 1559, 1561, 1562, 1564, 1565,
	1567, 1568, 1569, 1570, 1572, 1573, 1575, 1576, 1578, 1579, 1580, 1581, 1583, 1584, 1586, 1587,
	1590, 1591, 1592, 1593, 1595, 1596, 1598, 1599, 1601, 1602, 1604, 1605, 1607, 1608, 1609, 1610,
	1613, 1614, 1615, 1616, 1618, 1619, 1621, 1622, 1624, 1625, 1627, 1628, 1630, 1631, 1632, 1633,
	1637, 1638, 1639, 1640, 1642, 1643, 1645, 1646, 1648, 1649, 1651, 1652, 1654, 1655, 1656, 1657,
	1660, 1661, 1663, 1664, 1666, 1667, 1669, 1670, 1672, 1673, 1675, 1676, 1678, 1679, 1681, 1682,
	1685, 1686, 1688, 1689, 1691, 1692, 1694, 1695, 1697, 1698, 1700, 1701, 1703, 1704, 1706, 1707,
	1709, 1710, 1712, 1713, 1715, 1716, 1718, 1719, 1721, 1722, 1724, 1725, 1727, 1728, 1730, 1731,
	1734, 1735, 1737, 1738, 1740, 1741, 1743, 1744, 1746, 1748, 1749, 1751, 1752, 1754, 1755, 1757,
	1759, 1760, 1762, 1763, 1765, 1766, 1768, 1769, 1771, 1773, 1774, 1776, 1777, 1779, 1780, 1782,
	1785, 1786, 1788, 1789, 1791, 1793, 1794, 1796, 1798, 1799, 1801, 1802, 1804, 1806, 1807, 1809,
	1811, 1812, 1814, 1815, 1817, 1819, 1820, 1822, 1824, 1825, 1827, 1828, 1830, 1832, 1833, 1835,
	1837, 1838, 1840, 1841, 1843, 1845, 1846, 1848, 1850, 1851, 1853, 1854, 1856, 1858, 1859, 1861,
	1864, 1865, 1867, 1868, 1870, 1872, 1873, 1875, 1877, 1879, 1880, 1882, 1884, 1885, 1887, 1888,
	1891, 1892, 1894, 1895, 1897, 1899, 1900, 1902, 1904, 1906, 1907, 1909, 1911, 1912, 1914, 1915,
	1918, 1919, 1921, 1923, 1925, 1926, 1928, 1930, 1932, 1933, 1935, 1937, 1939, 1940, 1942, 1944,
	1946, 1947, 1949, 1951, 1953, 1954, 1956, 1958, 1960, 1961, 1963, 1965, 1967, 1968, 1970, 1972,
	1975, 1976, 1978, 1980, 1982, 1983, 1985, 1987, 1989, 1990, 1992, 1994, 1996, 1997, 1999, 2001,
	2003, 2004, 2006, 2008, 2010, 2011, 2013, 2015, 2017, 2019, 2021, 2022, 2024, 2026, 2028, 2029,
	2032, 2033, 2035, 2037, 2039, 2041, 2043, 2044, 2047, 2048, 2050, 2052, 2054, 2056, 2058, 2059,
	2062, 2063, 2065, 2067, 2069, 2071, 2073, 2074, 2077, 2078, 2080, 2082, 2084, 2086, 2088, 2089,
	2092, 2093, 2095, 2097, 2099, 2101, 2103, 2104, 2107, 2108, 2110, 2112, 2114, 2116, 2118, 2119,
	2122, 2123, 2125, 2127, 2129, 2131, 2133, 2134, 2137, 2139, 2141, 2142, 2145, 2146, 2148, 2150,
	2153, 2154, 2156, 2158, 2160, 2162, 2164, 2165, 2168, 2170, 2172, 2173, 2176, 2177, 2179, 2181,
	2185, 2186, 2188, 2190, 2192, 2194, 2196, 2197, 2200, 2202, 2204, 2205, 2208, 2209, 2211, 2213,
	2216, 2218, 2220, 2222, 2223, 2226, 2227, 2230, 2232, 2234, 2236, 2238, 2239, 2242, 2243, 2246,
	2249, 2251, 2253, 2255, 2256, 2259, 2260, 2263, 2265, 2267, 2269, 2271, 2272, 2275, 2276, 2279,
	2281, 2283, 2285, 2287, 2288, 2291, 2292, 2295, 2297, 2299, 2301, 2303, 2304, 2307, 2308, 2311,
	2315, 2317, 2319, 2321, 2322, 2325, 2326, 2329, 2331, 2333, 2335, 2337, 2338, 2341, 2342, 2345,
	2348, 2350, 2352, 2354, 2355, 2358, 2359, 2362, 2364, 2366, 2368, 2370, 2371, 2374, 2375, 2378,
	2382, 2384, 2386, 2388, 2389, 2392, 2393, 2396, 2398, 2400, 2402, 2404, 2407, 2410, 2411, 2414,
	2417, 2419, 2421, 2423, 2424, 2427, 2428, 2431, 2433, 2435, 2437, 2439, 2442, 2445, 2446, 2449,
	2452, 2454, 2456, 2458, 2459, 2462, 2463, 2466, 2468, 2470, 2472, 2474, 2477, 2480, 2481, 2484,
	2488, 2490, 2492, 2494, 2495, 2498, 2499, 2502, 2504, 2506, 2508, 2510, 2513, 2516, 2517, 2520,
	2524, 2526, 2528, 2530, 2531, 2534, 2535, 2538, 2540, 2542, 2544, 2546, 2549, 2552, 2553, 2556,
	2561, 2563, 2565, 2567, 2568, 2571, 2572, 2575, 2577, 2579, 2581, 2583, 2586, 2589, 2590, 2593,
};

// Amplitude of LFO waveform 3 at each LFO phase.
static const uint8_t lfo_noise_wave[256] =
{
	0xFF, 0xEE, 0xD3, 0x80, 0x58, 0xDA, 0x7F, 0x94, 0x9E, 0xE3, 0xFA, 0x00, 0x4D, 0xFA, 0xFF, 0x6A,
	0x7A, 0xDE, 0x49, 0xF6, 0x00, 0x33, 0xBB, 0x63, 0x91, 0x60, 0x51, 0xFF, 0x00, 0xD8, 0x7F, 0xDE,
	0xDC, 0x73, 0x21, 0x85, 0xB2, 0x9C, 0x5D, 0x24, 0xCD, 0x91, 0x9E, 0x76, 0x7F, 0x20, 0xFB, 0xF3,
	0x00, 0xA6, 0x3E, 0x42, 0x27, 0x69, 0xAE, 0x33, 0x45, 0x44, 0x11, 0x41, 0x72, 0x73, 0xDF, 0xA2,
	0x32, 0xBD, 0x7E, 0xA8, 0x13, 0xEB, 0xD3, 0x15, 0xDD, 0xFB, 0xC9, 0x9D, 0x61, 0x2F, 0xBE, 0x9D,
	0x23, 0x65, 0x51, 0x6A, 0x84, 0xF9, 0xC9, 0xD7, 0x23, 0xBF, 0x65, 0x19, 0xDC, 0x03, 0xF3, 0x24,
	0x33, 0xB6, 0x1E, 0x57, 0x5C, 0xAC, 0x25, 0x89, 0x4D, 0xC5, 0x9C, 0x99, 0x15, 0x07, 0xCF, 0xBA,
	0xC5, 0x9B, 0x15, 0x4D, 0x8D, 0x2A, 0x1E, 0x1F, 0xEA, 0x2B, 0x2F, 0x64, 0xA9, 0x50, 0x3D, 0xAB,
	0x50, 0x77, 0xE9, 0xC0, 0xAC, 0x6D, 0x3F, 0xCA, 0xCF, 0x71, 0x7D, 0x80, 0xA6, 0xFD, 0xFF, 0xB5,
	0xBD, 0x6F, 0x24, 0x7B, 0x00, 0x99, 0x5D, 0xB1, 0x48, 0xB0, 0x28, 0x7F, 0x80, 0xEC, 0xBF, 0x6F,
	0x6E, 0x39, 0x90, 0x42, 0xD9, 0x4E, 0x2E, 0x12, 0x66, 0xC8, 0xCF, 0x3B, 0x3F, 0x10, 0x7D, 0x79,
	0x00, 0xD3, 0x1F, 0x21, 0x93, 0x34, 0xD7, 0x19, 0x22, 0xA2, 0x08, 0x20, 0xB9, 0xB9, 0xEF, 0x51,
	0x99, 0xDE, 0xBF, 0xD4, 0x09, 0x75, 0xE9, 0x8A, 0xEE, 0xFD, 0xE4, 0x4E, 0x30, 0x17, 0xDF, 0xCE,
	0x11, 0xB2, 0x28, 0x35, 0xC2, 0x7C, 0x64, 0xEB, 0x91, 0x5F, 0x32, 0x0C, 0x6E, 0x00, 0xF9, 0x92,
	0x19, 0xDB, 0x8F, 0xAB, 0xAE, 0xD6, 0x12, 0xC4, 0x26, 0x62, 0xCE, 0xCC, 0x0A, 0x03, 0xE7, 0xDD,
	0xE2, 0x4D, 0x8A, 0xA6, 0x46, 0x95, 0x0F, 0x8F, 0xF5, 0x15, 0x97, 0x32, 0xD4, 0x28, 0x1E, 0x55,
};

/***************************************************************************
    TABLES
***************************************************************************/

static void init_tables()
{
	build_level_and_sine();
	for (int i = 0; i < 16; i++)
		d1l_table[i] = (i < 15) ? uint32_t(32 * i) : 992;
}

static void init_chip_tables(ym2151_chip *chip)
{
	double mult = (chip->clock / 64.0) / chip->sample_rate;

	for (int i = 0; i < 768; i++)
	{
		uint32_t ref = uint32_t(phase_increment_rom[i] * mult * 64) & 0xffffffc0;
		chip->freq_table[3 * 768 + i] = ref;
		chip->freq_table[768 + i] = (ref >> 2) & 0xffffffc0;
		chip->freq_table[2 * 768 + i] = (ref >> 1) & 0xffffffc0;
		for (int j = 3; j <= 7; j++)
			chip->freq_table[(j + 1) * 768 + i] = ref << (j - 2);
	}
	for (int i = 0; i < 768; i++)
		chip->freq_table[i] = chip->freq_table[768];
	for (int i = 9 * 768; i < 11 * 768; i++)
		chip->freq_table[i] = chip->freq_table[9 * 768 - 1];

	for (int j = 0; j < 4; j++)
		for (int i = 0; i < 32; i++)
		{
			double hz = detune_rom[j][i] * (chip->clock / 64.0) / double(1 << 20);
			int32_t v = int32_t(hz * 1024 / chip->sample_rate * 65536);
			chip->detune_table[32 * j + i] = v;
			chip->detune_table[32 * (j + 4) + i] = -v;
		}

	attotime base = { 0, ATTOS_PER_SECOND / chip->clock };
	for (int i = 0; i < 1024; i++)
		chip->timer_a_period[i] = attotime_mul(base, uint32_t(64 * (1024 - i)));
	for (int i = 0; i < 256; i++)
		chip->timer_b_period[i] = attotime_mul(base, uint32_t(1024 * (256 - i)));

	for (int i = 0; i < 32; i++)
	{
		int j = (i == 31) ? 30 : i;
		double p = std::trunc(65536.0 / ((32 - j) * 32.0));
		chip->noise_period[i] = uint32_t(p * 64 * mult);
	}

	chip->lfo_timer_add = uint32_t(1024 * (chip->clock / 64.0) / chip->sample_rate);
	chip->eg_timer_add = uint32_t(65536 * (chip->clock / 64.0) / chip->sample_rate);
	chip->eg_timer_overflow = 3 * 65536;
}

/***************************************************************************
    OPERATOR REFRESH
***************************************************************************/

static inline void refresh_freq(ym2151_chip *chip, ym2151_operator *op)
{
	op->freq = ((chip->freq_table[op->kc_i + op->dt2] + uint32_t(op->dt1)) * op->mul) >> 1;
}

static inline void rate_pair(uint32_t index, uint8_t *shift, uint8_t *select)
{
	*shift = eg_rate_shift_table[index & 127];
	*select = eg_rate_select_table[index & 127];
}

static inline void refresh_attack(ym2151_operator *op)
{
	uint32_t index = op->ar + (op->kc >> op->ks);
	if (index < 32 + 62)
		rate_pair(index, &op->eg_sh_ar, &op->eg_sel_ar);
	else
	{
		op->eg_sh_ar = 0;
		op->eg_sel_ar = EG_ROW_INSTANT;
	}
}

static inline void refresh_other_rates(ym2151_operator *op)
{
	uint32_t ksv = op->kc >> op->ks;
	rate_pair(op->d1r + ksv, &op->eg_sh_d1r, &op->eg_sel_d1r);
	rate_pair(op->d2r + ksv, &op->eg_sh_d2r, &op->eg_sel_d2r);
	rate_pair(op->rr + ksv, &op->eg_sh_rr, &op->eg_sel_rr);
}

static inline void key_on(ym2151_chip *chip, ym2151_operator *op, uint32_t bit)
{
	if (op->key == 0)
	{
		op->phase = 0;
		op->state = EG_ATT;
		op->volume += (~op->volume * eg_increment_table[op->eg_sel_ar + ((chip->eg_cnt >> op->eg_sh_ar) & 7)]) >> 4;
		if (op->volume <= 0)
		{
			op->volume = 0;
			op->state = EG_DEC;
		}
	}
	op->key |= bit;
}

static inline void key_off(ym2151_operator *op, uint32_t bit)
{
	if (op->key != 0)
	{
		op->key &= ~bit;
		if (op->key == 0 && op->state > EG_REL)
			op->state = EG_REL;
	}
}

// Points the M1, M2 and C1 outputs of a channel and M1's delayed-value target for an
// algorithm; C2 always goes to the channel's sum.
static void set_connect(ym2151_chip *chip, int cha, int algorithm)
{
	ym2151_operator *om1 = &chip->oper[cha * 4 + M1];
	ym2151_operator *om2 = &chip->oper[cha * 4 + M2];
	ym2151_operator *oc1 = &chip->oper[cha * 4 + C1];
	int32_t *ch = &chip->channel_out[cha];

	struct route { int32_t *m1, *mem, *m2, *c1; };
	const route routes[8] =
	{
		{ &chip->c1_in, &chip->m2_in, &chip->c2_in, &chip->mem_in },
		{ &chip->mem_in, &chip->m2_in, &chip->c2_in, &chip->mem_in },
		{ &chip->c2_in, &chip->m2_in, &chip->c2_in, &chip->mem_in },
		{ &chip->c1_in, &chip->c2_in, &chip->c2_in, &chip->mem_in },
		{ &chip->c1_in, &chip->mem_in, &chip->c2_in, ch },
		{ nullptr, &chip->m2_in, ch, ch },
		{ &chip->c1_in, &chip->mem_in, ch, ch },
		{ ch, &chip->mem_in, ch, ch },
	};
	const route &r = routes[algorithm & 7];
	om1->output_target = r.m1;
	om1->mem_target = r.mem;
	om2->output_target = r.m2;
	oc1->output_target = r.c1;
	chip->oper[cha * 4 + C2].output_target = ch;
}

/***************************************************************************
    INTERRUPT LINE
***************************************************************************/

// Line changes go through zero-delay timers, so the callback sees them in time order.
static void irq_on(ym2151_chip *chip, uint32_t bit)
{
	uint32_t old = chip->irqlinestate;
	chip->irqlinestate |= bit;
	if (old == 0 && chip->irq_callback != nullptr)
		chip->irq_callback(1);
}

static void irqAon_callback(running_machine *, void *ptr, int32_t)
{
	irq_on(static_cast<ym2151_chip *>(ptr), 1);
}

static void irqBon_callback(running_machine *, void *ptr, int32_t)
{
	irq_on(static_cast<ym2151_chip *>(ptr), 2);
}

// The line drops only when the bit was the last one holding it.
static void irq_off(ym2151_chip *chip, uint32_t bit)
{
	uint32_t old = chip->irqlinestate;
	chip->irqlinestate &= ~bit;
	if (old == bit && chip->irq_callback != nullptr)
		chip->irq_callback(0);
}

static void irqAoff_callback(running_machine *, void *ptr, int32_t)
{
	irq_off(static_cast<ym2151_chip *>(ptr), 1);
}

static void irqBoff_callback(running_machine *, void *ptr, int32_t)
{
	irq_off(static_cast<ym2151_chip *>(ptr), 2);
}

/***************************************************************************
    REGISTERS
***************************************************************************/

void ym2151_write_reg(ym2151_chip *chip, int r, int v)
{
	r &= 0xff;
	v &= 0xff;
	ym2151_operator *op = &chip->oper[(r & 7) * 4 + ((r >> 3) & 3)];

	switch (r & 0xe0)
	{
		case 0x00:
			switch (r)
			{
				case 0x01:
					chip->test = uint8_t(v);
					if (v & 2)
						chip->lfo_phase = 0;
					break;

				case 0x08:
				{
					ym2151_operator *ops = &chip->oper[(v & 7) * 4];
					static const int bits[4] = { 0x08, 0x20, 0x10, 0x40 };   // M1, M2, C1, C2
					for (int i = 0; i < 4; i++)
					{
						if (v & bits[i])
							key_on(chip, &ops[i], 1);
						else
							key_off(&ops[i], 1);
					}
					break;
				}

				case 0x0f:
					chip->noise = uint32_t(v);
					chip->noise_f = chip->noise_period[v & 0x1f];
					break;

				case 0x10: chip->timer_A_index = (chip->timer_A_index & 0x003) | uint32_t(v << 2); break;
				case 0x11: chip->timer_A_index = (chip->timer_A_index & 0x3fc) | uint32_t(v & 3); break;
				case 0x12: chip->timer_B_index = uint32_t(v); break;

				case 0x14:
					chip->irq_enable = uint32_t(v);
					if (v & 0x10)
					{
						chip->status &= ~1u;
						timer_set_oneshot(ATTOTIME_ZERO, chip, 0, irqAoff_callback, SOURCE_FILE, __LINE__, "irqAoff_callback");
					}
					if (v & 0x20)
					{
						chip->status &= ~2u;
						timer_set_oneshot(ATTOTIME_ZERO, chip, 0, irqBoff_callback, SOURCE_FILE, __LINE__, "irqBoff_callback");
					}
					if (v & 0x02)
					{
						if (!timer_enable(chip->timer_b_handle, 1))
						{
							timer_adjust(chip->timer_b_handle, chip->timer_b_period[chip->timer_B_index & 0xff], 0, ATTOTIME_ZERO);
							chip->timer_B_index_old = chip->timer_B_index;
						}
					}
					else
						timer_enable(chip->timer_b_handle, 0);
					if (v & 0x01)
					{
						if (!timer_enable(chip->timer_a_handle, 1))
						{
							timer_adjust(chip->timer_a_handle, chip->timer_a_period[chip->timer_A_index & 0x3ff], 0, ATTOTIME_ZERO);
							chip->timer_A_index_old = chip->timer_A_index;
						}
					}
					else
						timer_enable(chip->timer_a_handle, 0);
					break;

				case 0x18:
					chip->lfo_overflow = 1u << (28 - (v >> 4));
					chip->lfo_counter_add = 0x10 + uint32_t(v & 0x0f);
					break;

				case 0x19:
					if (v & 0x80)
						chip->pmd = uint8_t(v & 0x7f);
					else
						chip->amd = uint8_t(v & 0x7f);
					break;

				case 0x1b:
					chip->lfo_wsel = uint8_t(v & 3);
					chip->ct = uint8_t(v >> 6);
					if (chip->port_write_callback != nullptr)
						chip->port_write_callback(0, chip->ct);
					break;

				default:
					logerror("YM2151 Write %02x to undocumented register #%02x\n", v, r);
					break;
			}
			break;

		case 0x20:
			op = &chip->oper[(r & 7) * 4];
			switch (r & 0x18)
			{
				case 0x00:   // feedback, algorithm, output enables
				{
					int fb = (v >> 3) & 7;
					op->fb_shift = fb ? uint32_t(fb + 6) : 0;
					chip->connect[r & 7] = uint8_t(v & 7);
					chip->pan[(r & 7) * 2] = (v & 0x40) ? ~0u : 0;
					chip->pan[(r & 7) * 2 + 1] = (v & 0x80) ? ~0u : 0;
					set_connect(chip, r & 7, v & 7);
					break;
				}

				case 0x08:   // key code
				{
					uint32_t kc = uint32_t(v & 0x7f);
					if (kc != op->kc)
					{
						uint32_t kc_channel = (((kc - (kc >> 2)) << 6) + 768);
						for (int i = 0; i < 4; i++)
						{
							op[i].kc = kc;
							op[i].kc_i = kc_channel | (op[i].kc_i & 63);
						}
						for (int i = 0; i < 4; i++)
						{
							op[i].dt1 = chip->detune_table[op[i].dt1_i + (kc >> 2)];
							refresh_freq(chip, &op[i]);
						}
						for (int i = 0; i < 4; i++)
						{
							refresh_attack(&op[i]);
							refresh_other_rates(&op[i]);
						}
					}
					break;
				}

				case 0x10:   // key fraction
				{
					uint32_t kf = uint32_t(v >> 2);
					if (kf != (op->kc_i & 63))
						for (int i = 0; i < 4; i++)
						{
							op[i].kc_i = (op[i].kc_i & ~63u) | kf;
							refresh_freq(chip, &op[i]);
						}
					break;
				}

				case 0x18:   // modulation sensitivities
					op->ams = uint32_t(v & 3);
					op->pms = uint32_t((v >> 4) & 7);
					break;
			}
			break;

		case 0x40:   // DT1, MUL
		{
			uint32_t olddt1_i = op->dt1_i;
			uint32_t oldmul = op->mul;
			op->dt1_i = uint32_t(v & 0x70) << 1;
			op->mul = (v & 0x0f) ? uint32_t(v & 0x0f) << 1 : 1;
			if (olddt1_i != op->dt1_i)
				op->dt1 = chip->detune_table[op->dt1_i + (op->kc >> 2)];
			if (olddt1_i != op->dt1_i || oldmul != op->mul)
				refresh_freq(chip, op);
			break;
		}

		case 0x60:   // TL
			op->tl = uint32_t(v & 0x7f) << 3;
			break;

		case 0x80:   // KS, AR
		{
			uint32_t oldks = op->ks;
			uint32_t oldar = op->ar;
			op->ks = 5 - uint32_t(v >> 6);
			op->ar = (v & 0x1f) ? 32 + uint32_t((v & 0x1f) << 1) : 0;
			if (op->ar != oldar || op->ks != oldks)
				refresh_attack(op);
			if (op->ks != oldks)
				refresh_other_rates(op);
			break;
		}

		case 0xa0:   // AM enable, D1R
			op->AMmask = (v & 0x80) ? ~0u : 0;
			op->d1r = (v & 0x1f) ? 32 + uint32_t((v & 0x1f) << 1) : 0;
			rate_pair(op->d1r + (op->kc >> op->ks), &op->eg_sh_d1r, &op->eg_sel_d1r);
			break;

		case 0xc0:   // DT2, D2R
		{
			uint32_t olddt2 = op->dt2;
			op->dt2 = dt2_offsets[v >> 6];
			if (op->dt2 != olddt2)
				refresh_freq(chip, op);
			op->d2r = (v & 0x1f) ? 32 + uint32_t((v & 0x1f) << 1) : 0;
			rate_pair(op->d2r + (op->kc >> op->ks), &op->eg_sh_d2r, &op->eg_sel_d2r);
			break;
		}

		case 0xe0:   // D1L, RR
			op->d1l = d1l_table[v >> 4];
			op->rr = 34 + uint32_t((v & 0x0f) << 2);
			rate_pair(op->rr + (op->kc >> op->ks), &op->eg_sh_rr, &op->eg_sel_rr);
			break;
	}
}

int ym2151_read_status(ym2151_chip *chip)
{
	return int(chip->status);
}

void ym2151_set_irq_handler(ym2151_chip *chip, void (*handler)(int state))
{
	chip->irq_callback = handler;
}

void ym2151_set_port_write_handler(ym2151_chip *chip, write8_handler handler)
{
	chip->port_write_callback = handler;
}

/***************************************************************************
    TIMERS
***************************************************************************/

static void timer_callback_a(running_machine *, void *ptr, int32_t)
{
	ym2151_chip *chip = static_cast<ym2151_chip *>(ptr);
	timer_adjust(chip->timer_a_handle, chip->timer_a_period[chip->timer_A_index & 0x3ff], 0, ATTOTIME_ZERO);
	chip->timer_A_index_old = chip->timer_A_index;
	if (chip->irq_enable & 0x04)
	{
		chip->status |= 1;
		timer_set_oneshot(ATTOTIME_ZERO, chip, 0, irqAon_callback, SOURCE_FILE, __LINE__, "irqAon_callback");
	}
	if (chip->irq_enable & 0x80)
		chip->csm_req = 2;
}

static void timer_callback_b(running_machine *, void *ptr, int32_t)
{
	ym2151_chip *chip = static_cast<ym2151_chip *>(ptr);
	timer_adjust(chip->timer_b_handle, chip->timer_b_period[chip->timer_B_index & 0xff], 0, ATTOTIME_ZERO);
	chip->timer_B_index_old = chip->timer_B_index;
	if (chip->irq_enable & 0x08)
	{
		chip->status |= 2;
		timer_set_oneshot(ATTOTIME_ZERO, chip, 0, irqBon_callback, SOURCE_FILE, __LINE__, "irqBon_callback");
	}
}

/***************************************************************************
    LIFE CYCLE
***************************************************************************/

void ym2151_reset_chip(ym2151_chip *chip)
{
	for (ym2151_operator &op : chip->oper)
	{
		memset(&op, 0, sizeof(op));
		op.volume = 1023;
		op.kc_i = 768;
	}
	chip->eg_timer = 0;
	chip->eg_cnt = 0;
	chip->lfo_timer = 0;
	chip->lfo_counter = 0;
	chip->lfo_phase = 0;
	chip->lfo_wsel = 0;
	chip->pmd = 0;
	chip->amd = 0;
	chip->lfa = 0;
	chip->lfp = 0;
	chip->test = 0;
	chip->irq_enable = 0;

	timer_enable(chip->timer_a_handle, 0);
	timer_enable(chip->timer_b_handle, 0);

	chip->status = 0;
	chip->noise_f = chip->noise_period[0];
	chip->timer_A_index = 0;
	chip->timer_B_index = 0;
	chip->timer_A_index_old = 0;
	chip->timer_B_index_old = 0;
	chip->noise = 0;
	chip->noise_rng = 0;
	chip->noise_p = 0;
	chip->csm_req = 0;

	ym2151_write_reg(chip, 0x1b, 0);
	ym2151_write_reg(chip, 0x18, 0);
	for (int i = 0x20; i < 0x100; i++)
		ym2151_write_reg(chip, i, 0);
}

// A loaded state is made safe to render: every value that indexes a table or sets a
// shift is brought back into its range, then the connections are rebuilt.
void ym2151_postload(void *param)
{
	ym2151_chip *chip = static_cast<ym2151_chip *>(param);
	for (ym2151_operator &op : chip->oper)
	{
		op.dt1_i &= 0xe0;
		op.kc &= 0x7f;
		if (op.kc_i < 768 || op.kc_i > 768 + 96 * 64 + 63)
			op.kc_i = 768 + (op.kc_i & 63);
		if (op.dt2 > 608)
			op.dt2 = 608;
		if (op.fb_shift > 13)
			op.fb_shift = 13;
		op.pms &= 7;
		op.ams &= 3;
		if (op.state > EG_ATT)
			op.state = EG_OFF;
		if (op.volume < 0 || op.volume > 4095)
			op.volume = 1023;
		if (op.ks < 2 || op.ks > 5)
			op.ks = 5;
		uint32_t *rates[] = { &op.ar, &op.d1r, &op.d2r, &op.rr };
		for (uint32_t *rate : rates)
			if (*rate > 94)
				*rate = 94;
		uint8_t *shifts[] = { &op.eg_sh_ar, &op.eg_sh_d1r, &op.eg_sh_d2r, &op.eg_sh_rr };
		for (uint8_t *shift : shifts)
			if (*shift > 11)
				*shift = 11;
		uint8_t *selects[] = { &op.eg_sel_ar, &op.eg_sel_d1r, &op.eg_sel_d2r, &op.eg_sel_rr };
		for (uint8_t *select : selects)
			if (*select > EG_ROW_HOLD)
				*select = EG_ROW_HOLD;
	}
	chip->lfo_phase &= 0xff;
	chip->lfo_wsel &= 3;
	chip->lfo_counter &= 15;
	chip->amd &= 0x7f;
	chip->pmd &= 0x7f;
	if (chip->lfp < -127 || chip->lfp > 127)
		chip->lfp = 0;
	if (chip->lfa < 0 || chip->lfa > 255)
		chip->lfa = 0;
	chip->timer_A_index &= 0x3ff;
	chip->timer_B_index &= 0xff;
	chip->noise_rng &= 0x1ffff;
	for (int ch = 0; ch < 8; ch++)
		set_connect(chip, ch, chip->connect[ch] & 7);
}

static void register_state(ym2151_chip *chip, int index)
{
	char module[20];
	for (int i = 0; i < 32; i++)
	{
		ym2151_operator *op = &chip->oper[(i & 7) * 4 + (i >> 3)];
		snprintf(module, sizeof(module), "YM2151.op%02i", i);
		struct item { const char *name; void *data; uint8_t size; };
		const item items[] =
		{
			{ "op->phase", &op->phase, 4 }, { "op->freq", &op->freq, 4 }, { "op->dt1", &op->dt1, 4 },
			{ "op->mul", &op->mul, 4 }, { "op->dt1_i", &op->dt1_i, 4 }, { "op->dt2", &op->dt2, 4 },
			{ "op->mem_value", &op->mem_value, 4 }, { "op->fb_shift", &op->fb_shift, 4 },
			{ "op->fb_out_curr", &op->fb_out_curr, 4 }, { "op->fb_out_prev", &op->fb_out_prev, 4 },
			{ "op->kc", &op->kc, 4 }, { "op->kc_i", &op->kc_i, 4 }, { "op->pms", &op->pms, 4 },
			{ "op->ams", &op->ams, 4 }, { "op->AMmask", &op->AMmask, 4 }, { "op->state", &op->state, 4 },
			{ "op->eg_sh_ar", &op->eg_sh_ar, 1 }, { "op->eg_sel_ar", &op->eg_sel_ar, 1 },
			{ "op->tl", &op->tl, 4 }, { "op->volume", &op->volume, 4 },
			{ "op->eg_sh_d1r", &op->eg_sh_d1r, 1 }, { "op->eg_sel_d1r", &op->eg_sel_d1r, 1 },
			{ "op->d1l", &op->d1l, 4 },
			{ "op->eg_sh_d2r", &op->eg_sh_d2r, 1 }, { "op->eg_sel_d2r", &op->eg_sel_d2r, 1 },
			{ "op->eg_sh_rr", &op->eg_sh_rr, 1 }, { "op->eg_sel_rr", &op->eg_sel_rr, 1 },
			{ "op->key", &op->key, 4 }, { "op->ks", &op->ks, 4 }, { "op->ar", &op->ar, 4 },
			{ "op->d1r", &op->d1r, 4 }, { "op->d2r", &op->d2r, 4 }, { "op->rr", &op->rr, 4 },
			{ "op->reserved0", &op->reserved0, 4 }, { "op->reserved1", &op->reserved1, 4 },
		};
		for (const item &it : items)
			state_save_register_memory(module, uint32_t(index), it.name, it.data, it.size, 1);
	}

	static const char REGS[] = "YM2151.registers";
	struct item { const char *name; void *data; uint8_t size; uint32_t count; };
	const item items[] =
	{
		{ "chip->pan", chip->pan, 4, 16 },
		{ "chip->eg_cnt", &chip->eg_cnt, 4, 1 }, { "chip->eg_timer", &chip->eg_timer, 4, 1 },
		{ "chip->eg_timer_add", &chip->eg_timer_add, 4, 1 }, { "chip->eg_timer_overflow", &chip->eg_timer_overflow, 4, 1 },
		{ "chip->lfo_phase", &chip->lfo_phase, 4, 1 }, { "chip->lfo_timer", &chip->lfo_timer, 4, 1 },
		{ "chip->lfo_timer_add", &chip->lfo_timer_add, 4, 1 }, { "chip->lfo_overflow", &chip->lfo_overflow, 4, 1 },
		{ "chip->lfo_counter", &chip->lfo_counter, 4, 1 }, { "chip->lfo_counter_add", &chip->lfo_counter_add, 4, 1 },
		{ "chip->lfo_wsel", &chip->lfo_wsel, 1, 1 }, { "chip->amd", &chip->amd, 1, 1 }, { "chip->pmd", &chip->pmd, 1, 1 },
		{ "chip->lfa", &chip->lfa, 4, 1 }, { "chip->lfp", &chip->lfp, 4, 1 },
		{ "chip->test", &chip->test, 1, 1 }, { "chip->ct", &chip->ct, 1, 1 },
		{ "chip->noise", &chip->noise, 4, 1 }, { "chip->noise_rng", &chip->noise_rng, 4, 1 },
		{ "chip->noise_p", &chip->noise_p, 4, 1 }, { "chip->noise_f", &chip->noise_f, 4, 1 },
		{ "chip->csm_req", &chip->csm_req, 4, 1 }, { "chip->irq_enable", &chip->irq_enable, 4, 1 },
		{ "chip->status", &chip->status, 4, 1 },
		{ "chip->timer_A_index", &chip->timer_A_index, 4, 1 }, { "chip->timer_B_index", &chip->timer_B_index, 4, 1 },
		{ "chip->timer_A_index_old", &chip->timer_A_index_old, 4, 1 }, { "chip->timer_B_index_old", &chip->timer_B_index_old, 4, 1 },
		{ "chip->irqlinestate", &chip->irqlinestate, 4, 1 },
		{ "chip->connect", chip->connect, 1, 8 },
	};
	for (const item &it : items)
		state_save_register_memory(REGS, uint32_t(index), it.name, it.data, it.size, it.count);
	state_save_register_postload_ptr(ym2151_postload, chip);
}

ym2151_chip *ym2151_init(int index, int clock, int sample_rate)
{
	ym2151_chip *chip = static_cast<ym2151_chip *>(calloc(1, sizeof(ym2151_chip)));
	if (chip == nullptr)
		return nullptr;

	register_state(chip, index);
	init_tables();

	chip->clock = uint32_t(clock);
	chip->sample_rate = (sample_rate != 0) ? uint32_t(sample_rate) : 44100;
	if (chip->clock == 0)
		chip->clock = 1;   // keeps the tables' divisions defined; such a chip is silent anyway
	init_chip_tables(chip);

	chip->timer_a_handle = timer_alloc(timer_callback_a, chip, SOURCE_FILE, __LINE__, "timer_callback_a");
	chip->timer_b_handle = timer_alloc(timer_callback_b, chip, SOURCE_FILE, __LINE__, "timer_callback_b");

	ym2151_reset_chip(chip);
	return chip;
}

void ym2151_shutdown(ym2151_chip *chip)
{
	free(chip);
}

/***************************************************************************
    SAMPLE GENERATION
***************************************************************************/

static inline int32_t op_level(uint32_t env, uint32_t p)
{
	uint32_t index = (env << 3) + sine_table[(p >> 16) & 1023];
	return (index < uint32_t(LEVEL_TABLE_SIZE)) ? level_table[index] : 0;
}

static inline void advance_eg(ym2151_chip *chip)
{
	const uint32_t cnt = chip->eg_cnt;
	for (ym2151_operator &op : chip->oper)
	{
		switch (op.state)
		{
			case EG_ATT:
				if (!(cnt & ((1u << op.eg_sh_ar) - 1)))
				{
					op.volume += (~op.volume * eg_increment_table[op.eg_sel_ar + ((cnt >> op.eg_sh_ar) & 7)]) >> 4;
					if (op.volume <= 0)
					{
						op.volume = 0;
						op.state = EG_DEC;
					}
				}
				break;

			case EG_DEC:
				if (!(cnt & ((1u << op.eg_sh_d1r) - 1)))
				{
					op.volume += eg_increment_table[op.eg_sel_d1r + ((cnt >> op.eg_sh_d1r) & 7)];
					if (uint32_t(op.volume) >= op.d1l)
						op.state = EG_SUS;
				}
				break;

			case EG_SUS:
				if (!(cnt & ((1u << op.eg_sh_d2r) - 1)))
				{
					op.volume += eg_increment_table[op.eg_sel_d2r + ((cnt >> op.eg_sh_d2r) & 7)];
					if (op.volume > 1022)
					{
						op.volume = 1023;
						op.state = EG_OFF;
					}
				}
				break;

			case EG_REL:
				if (!(cnt & ((1u << op.eg_sh_rr) - 1)))
				{
					op.volume += eg_increment_table[op.eg_sel_rr + ((cnt >> op.eg_sh_rr) & 7)];
					if (op.volume > 1022)
					{
						op.volume = 1023;
						op.state = EG_OFF;
					}
				}
				break;
		}
	}
}

static inline void chan_calc(ym2151_chip *chip, int cha)
{
	ym2151_operator *op = &chip->oper[cha * 4];
	*op->mem_target = op->mem_value;

	uint32_t AM = op->ams ? uint32_t(chip->lfa) << (op->ams - 1) : 0;

	// M1 with its feedback
	uint32_t env = op[M1].tl + uint32_t(op[M1].volume) + (AM & op[M1].AMmask);
	int32_t out = op[M1].fb_out_prev + op[M1].fb_out_curr;
	op[M1].fb_out_prev = op[M1].fb_out_curr;
	if (op[M1].output_target == nullptr)
		chip->mem_in = chip->c1_in = chip->c2_in = op[M1].fb_out_prev;
	else
		*op[M1].output_target = op[M1].fb_out_prev;
	op[M1].fb_out_curr = 0;
	if (env < ENV_QUIET)
	{
		uint32_t fb = op[M1].fb_shift ? uint32_t(out) << op[M1].fb_shift : 0;
		op[M1].fb_out_curr = op_level(env, (op[M1].phase & 0xffff0000) + fb);
	}

	env = op[M2].tl + uint32_t(op[M2].volume) + (AM & op[M2].AMmask);
	if (env < ENV_QUIET)
		*op[M2].output_target += op_level(env, (op[M2].phase & 0xffff0000) + (uint32_t(chip->m2_in) << 15));

	env = op[C1].tl + uint32_t(op[C1].volume) + (AM & op[C1].AMmask);
	if (env < ENV_QUIET)
		*op[C1].output_target += op_level(env, (op[C1].phase & 0xffff0000) + (uint32_t(chip->c1_in) << 15));

	env = op[C2].tl + uint32_t(op[C2].volume) + (AM & op[C2].AMmask);
	if (cha == 7 && (chip->noise & 0x80))
	{
		int32_t n = (env < 0x3ff) ? int32_t((env ^ 0x3ff) * 2) : 0;
		chip->channel_out[7] += (chip->noise_rng & 0x10000) ? n : -n;
	}
	else if (env < ENV_QUIET)
		chip->channel_out[cha] += op_level(env, (op[C2].phase & 0xffff0000) + (uint32_t(chip->c2_in) << 15));

	op[M1].mem_value = chip->mem_in;
	chip->m2_in = chip->c1_in = chip->c2_in = chip->mem_in = 0;
}

static inline void advance_lfo(ym2151_chip *chip)
{
	if (chip->test & 2)
		chip->lfo_phase = 0;
	else
	{
		chip->lfo_timer += chip->lfo_timer_add;
		if (chip->lfo_timer >= chip->lfo_overflow)
		{
			chip->lfo_timer -= chip->lfo_overflow;
			chip->lfo_counter += chip->lfo_counter_add;
			chip->lfo_phase = (chip->lfo_phase + (chip->lfo_counter >> 4)) & 255;
			chip->lfo_counter &= 15;
		}
	}

	int32_t i = int32_t(chip->lfo_phase);
	int32_t a, p;
	switch (chip->lfo_wsel)
	{
		case 0:
			a = 255 - i;
			p = (i < 128) ? i : i - 255;
			break;
		case 1:
			a = (i < 128) ? 255 : 0;
			p = (i < 128) ? 128 : -128;
			break;
		case 2:
			a = (i < 128) ? 255 - 2 * i : 2 * i - 256;
			p = (i < 64) ? 2 * i : (i < 128) ? 255 - 2 * i : (i < 192) ? 256 - 2 * i : 2 * i - 511;
			break;
		default:
			a = lfo_noise_wave[i];
			p = a - 128;
			break;
	}
	chip->lfa = a * chip->amd / 128;
	chip->lfp = p * chip->pmd / 128;
}

static inline void advance_noise(ym2151_chip *chip)
{
	chip->noise_p += chip->noise_f;
	uint32_t k = chip->noise_p >> 16;
	chip->noise_p &= 0xffff;
	while (k--)
	{
		uint32_t j = ((chip->noise_rng ^ (chip->noise_rng >> 3)) & 1) ^ 1;
		chip->noise_rng = (j << 16) | (chip->noise_rng >> 1);
	}
}

static inline void advance_phases(ym2151_chip *chip)
{
	for (int cha = 0; cha < 8; cha++)
	{
		ym2151_operator *op = &chip->oper[cha * 4];
		int32_t d = 0;
		if (op->pms != 0)
			d = (op->pms < 6) ? (chip->lfp >> (6 - op->pms)) : (chip->lfp * (1 << (op->pms - 5)));
		if (d == 0)
			for (int i = 0; i < 4; i++)
				op[i].phase += op[i].freq;
		else
		{
			uint32_t base = uint32_t(int32_t(op->kc_i) + d);
			for (int i = 0; i < 4; i++)
				op[i].phase += ((chip->freq_table[base + op[i].dt2] + uint32_t(op[i].dt1)) * op[i].mul) >> 1;
		}
	}
}

void ym2151_update_one(ym2151_chip *chip, int32_t **buffers, int length)
{
	int32_t *bufL = buffers[0];
	int32_t *bufR = buffers[1];

	for (int i = 0; i < length; i++)
	{
		chip->eg_timer += chip->eg_timer_add;
		while (chip->eg_timer >= chip->eg_timer_overflow)
		{
			chip->eg_timer -= chip->eg_timer_overflow;
			chip->eg_cnt++;
			advance_eg(chip);
		}

		for (int32_t &out : chip->channel_out)
			out = 0;
		chip->m2_in = chip->c1_in = chip->c2_in = chip->mem_in = 0;
		for (int cha = 0; cha < 8; cha++)
			chan_calc(chip, cha);

		int32_t left = 0, right = 0;
		for (int c = 0; c < 8; c++)
		{
			left += chip->channel_out[c] & int32_t(chip->pan[2 * c]);
			right += chip->channel_out[c] & int32_t(chip->pan[2 * c + 1]);
		}
		bufL[i] = (left > 32767) ? 32767 : (left < -32768) ? -32768 : left;
		bufR[i] = (right > 32767) ? 32767 : (right < -32768) ? -32768 : right;

		advance_lfo(chip);
		advance_noise(chip);
		advance_phases(chip);

		if (chip->csm_req == 2)
		{
			for (ym2151_operator &op : chip->oper)
				key_on(chip, &op, 2);
			chip->csm_req = 1;
		}
		else if (chip->csm_req == 1)
		{
			for (ym2151_operator &op : chip->oper)
				key_off(&op, 2);
			chip->csm_req = 0;
		}
	}
}
