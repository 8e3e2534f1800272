// Discrete sound networks: building and checking a driver's node list, linking the
// node inputs, the per-sample step pass into the stream's outputs, and the CSV and WAV
// logs of chosen node values.
#include "discrete.h"

#include <cmath>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "wavwrite.h"

static const char SOURCE_FILE[] = "src/emu/sound/discrete";

discrete_network *discrete_current = nullptr;

// The modules the framework itself defines: the end marker, the driver's own module
// and the output and log nodes, which have no functions.
static const discrete_module framework_modules[] =
{
	{ DSS_NULL,    "DSS_NULL",    0, nullptr, nullptr, 0 },
	{ DST_CUSTOM,  "DST_CUSTOM",  0, nullptr, nullptr, 0 },
	{ DSO_CSVLOG,  "DSO_CSVLOG",  0, nullptr, nullptr, 0 },
	{ DSO_WAVELOG, "DSO_WAVELOG", 0, nullptr, nullptr, 0 },
	{ DSO_OUTPUT,  "DSO_OUTPUT",  0, nullptr, nullptr, 0 },
	{ -1, nullptr, 0, nullptr, nullptr, 0 }
};

static const discrete_module *const module_families[] =
{
	framework_modules, discrete_input_modules, discrete_source_modules, discrete_oscillator_modules,
	discrete_math_modules, discrete_stage_modules, discrete_filter_modules, discrete_timer_modules
};

static const discrete_module *find_module(int32_t type)
{
	for (const discrete_module *family : module_families)
		for (const discrete_module *m = family; m->type >= 0; m++)
			if (m->type == type)
				return m;
	return nullptr;
}

double discrete_rc_exponent(double r, double c)
{
	return 1.0 - std::exp(-1.0 / (r * c * discrete_current->sample_rate));
}

discrete_node *discrete_find_node(discrete_network *info, int32_t node)
{
	if (info == nullptr)
		info = discrete_current;
	if (info == nullptr)
		return nullptr;
	const uint32_t n = uint32_t(node) - uint32_t(NODE_START);
	if (n >= uint32_t(DISCRETE_MAX_NODES))
		return nullptr;
	return info->indexed_node[n];
}

/***************************************************************************
    RESET AND RENDERING
***************************************************************************/

static void reset_nodes(discrete_network *info)
{
	discrete_current = info;
	for (int j = 0; j < info->node_count; j++)
	{
		discrete_node *node = info->running_order[j];
		node->output = 0;
		if (node->module.reset != nullptr)
			node->module.reset(node);
		else if (node->module.step != nullptr)
			node->module.step(node);
	}
	discrete_current = nullptr;
}

// value x gain as a stream sample: truncated toward zero, kept inside 32 bits.
static inline stream_sample_t output_sample(double v)
{
	if (!(v == v))
		return 0;
	if (v >= 2147483647.0)
		return INT32_MAX;
	if (v <= -2147483648.0)
		return INT32_MIN;
	return stream_sample_t(v);
}

static inline int16_t wave_sample(double v)
{
	if (!(v == v))
		return 0;
	if (v > 32767.0)
		return 32767;
	if (v < -32768.0)
		return -32768;
	return int16_t(v);
}

static void discrete_stream_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	discrete_network *info = static_cast<discrete_network *>(param);
	discrete_current = info;

	for (int i = 0; i < info->discrete_input_streams; i++)
		*static_cast<stream_sample_t **>(info->input_stream_node[i]->context) = inputs[i];

	discrete_node **const order = info->running_order;
	const int count = info->node_count;
	for (int s = 0; s < samples; s++)
	{
		for (int j = 0; j < count; j++)
		{
			discrete_node *node = order[j];
			if (node->module.step != nullptr)
				node->module.step(node);
		}

		for (int o = 0; o < info->discrete_outputs; o++)
		{
			const discrete_node *node = info->output_node[o];
			outputs[o][s] = output_sample(*node->input[0] * *node->input[1]);
		}

		for (int l = 0; l < info->num_csvlogs; l++)
		{
			FILE *f = info->disc_csv_file[l];
			info->sample_num++;
			if (f == nullptr)
				continue;
			const discrete_node *node = info->csvlog_node[l];
			fprintf(f, "%lld", static_cast<long long>(info->sample_num));
			for (int k = 0; k < node->active_inputs; k++)
				fprintf(f, ", %f", *node->input[k]);
			fputc('\n', f);
		}

		for (int l = 0; l < info->num_wavelogs; l++)
		{
			const discrete_node *node = info->wavelog_node[l];
			const int16_t left = wave_sample(*node->input[0] * *node->input[1]);
			if (node->active_inputs < 4)
				wav_add_data_16(info->disc_wav_file[l], &left, 1);
			else
			{
				const int16_t right = wave_sample(*node->input[2] * *node->input[3]);
				wav_add_data_16lr(info->disc_wav_file[l], &left, &right, 1);
			}
		}
	}

	discrete_current = nullptr;
}

/***************************************************************************
    START
***************************************************************************/

static void init_nodes(discrete_network *info, const discrete_node_descriptor *block)
{
	for (int j = 0; j < info->node_count; j++)
	{
		const discrete_node_descriptor *desc = &block[j];
		discrete_node *node = &info->node_list[j];
		info->running_order[j] = node;

		if (desc->node == NODE_SPECIAL)
		{
			switch (desc->module)
			{
				case DSO_WAVELOG:
					if (info->num_wavelogs == DISCRETE_MAX_WAVELOGS)
						fatalerror("init_nodes() - There can not be more then %d discrete wave logs.", DISCRETE_MAX_WAVELOGS);
					info->wavelog_node[info->num_wavelogs++] = node;
					break;
				case DSO_OUTPUT:
					if (info->discrete_outputs == DISCRETE_MAX_OUTPUTS)
						fatalerror("init_nodes() - There can not be more then %d output nodes", DISCRETE_MAX_OUTPUTS);
					info->output_node[info->discrete_outputs++] = node;
					break;
				case DSO_CSVLOG:
					if (info->num_csvlogs == DISCRETE_MAX_CSVLOGS)
						fatalerror("init_nodes() - There can not be more then %d discrete CSV logs.", DISCRETE_MAX_CSVLOGS);
					info->csvlog_node[info->num_csvlogs++] = node;
					break;
				default:
					fatalerror("init_nodes() - Failed, trying to create unknown special discrete node.");
			}
		}
		else
		{
			const int n = NODE_INDEX(desc->node);
			if (info->indexed_node[n] != nullptr)
				fatalerror("init_nodes() - Duplicate entries for NODE_%02d", n);
			info->indexed_node[n] = node;
		}

		const discrete_module *module = find_module(desc->module);
		if (module == nullptr)
			fatalerror("init_nodes() - Unable to find discrete module type %d for NODE_%02d", desc->module, NODE_INDEX(desc->node));

		node->module = *module;
		node->node = desc->node;
		node->output = 0;
		node->block = desc;
		node->active_inputs = desc->active_inputs;
		for (int k = 0; k < DISCRETE_MAX_INPUTS; k++)
			node->input[k] = &desc->initial[k];
		node->context = nullptr;
		node->name = desc->name;
		node->custom = desc->custom;

		if (desc->module == DST_CUSTOM)
		{
			const discrete_custom_info *custom = static_cast<const discrete_custom_info *>(desc->custom);
			if (custom != nullptr)
			{
				node->module.reset = custom->reset;
				node->module.step = custom->step;
				node->module.contextsize = custom->contextsize > 0 ? custom->contextsize : 0;
				node->module.pointer_bytes = node->module.contextsize;   // the driver's layout is unknown
				node->custom = custom->custom;
			}
		}

		if (node->module.contextsize > 0)
		{
			node->context = restrack_malloc(size_t(node->module.contextsize), SOURCE_FILE, __LINE__);
			memset(node->context, 0, size_t(node->module.contextsize));
		}

		if (desc->module == DSS_INPUT_STREAM)
		{
			if (info->discrete_input_streams == DISCRETE_MAX_INPUT_STREAMS)
				fatalerror("init_nodes() - There can not be more then %d input stream nodes", DISCRETE_MAX_INPUT_STREAMS);
			info->input_stream_node[info->discrete_input_streams++] = node;
		}
	}

	if (info->discrete_outputs == 0)
		fatalerror("init_nodes() - Couldn't find an output node");
}

static void link_nodes(discrete_network *info)
{
	for (int j = 0; j < info->node_count; j++)
	{
		discrete_node *node = &info->node_list[j];
		const discrete_node_descriptor *desc = node->block;
		for (int k = 0; k < node->active_inputs; k++)
		{
			const int32_t ref = desc->input_node[k];
			if (!IS_VALUE_A_NODE(ref))
				continue;
			discrete_node *target = discrete_find_node(info, ref);
			if (target == nullptr)
				fatalerror("discrete_start - Node NODE_%02d referenced a non existent node NODE_%02d", NODE_INDEX(node->node), NODE_INDEX(ref));
			node->input[k] = &target->output;
			node->input_is_node |= 1 << k;
		}
	}
}

static void open_logs(discrete_network *info)
{
	char name[64];
	for (int i = 0; i < info->num_csvlogs; i++)
	{
		snprintf(name, sizeof(name), "discrete%d_%d.csv", info->index, i);
		FILE *f = fopen(name, "w");
		info->disc_csv_file[i] = f;
		if (f == nullptr)
			continue;
		fprintf(f, "\"KIVO Discrete System Node Log\"\n");
		fprintf(f, "\"Log Version\", 1.0\n");
		fprintf(f, "\"Sample Rate\", %d\n", info->sample_rate);
		fprintf(f, "\n");
		fprintf(f, "\"Sample\"");
		const discrete_node *node = info->csvlog_node[i];
		for (int k = 0; k < node->active_inputs; k++)
			fprintf(f, ", \"NODE_%2d\"", NODE_INDEX(node->block->input_node[k]));
		fprintf(f, "\n");
	}
	for (int i = 0; i < info->num_wavelogs; i++)
	{
		snprintf(name, sizeof(name), "discrete%d_%d.wav", info->index, i);
		// two inputs (value, gain) per channel; a log with fewer than four is mono, so
		// the file never claims zero channels
		const int channels = info->wavelog_node[i]->active_inputs >= 4 ? 2 : 1;
		info->disc_wav_file[i] = wav_open(name, info->sample_rate, channels);
	}
}

// Every node's output and the part of its context that holds no host pointers.
static void register_state(discrete_network *info)
{
	char name[48];
	for (int j = 0; j < info->node_count; j++)
	{
		discrete_node *node = &info->node_list[j];
		snprintf(name, sizeof(name), "node%03d.output", j);
		state_save_register_memory("discrete", uint32_t(info->index), name, &node->output, sizeof(double), 1);
		const int32_t bytes = node->module.contextsize - node->module.pointer_bytes;
		if (node->context != nullptr && bytes > 0)
		{
			snprintf(name, sizeof(name), "node%03d.context", j);
			state_save_register_memory("discrete", uint32_t(info->index), name,
				static_cast<uint8_t *>(node->context) + node->module.pointer_bytes, 1, uint32_t(bytes));
		}
	}
}

static void *discrete_start(int sndindex, int clock, const void *config)
{
	const discrete_node_descriptor *block = static_cast<const discrete_node_descriptor *>(config);

	discrete_network *info = static_cast<discrete_network *>(restrack_malloc(sizeof(discrete_network), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->index = sndindex;
	info->sample_rate = clock != 0 ? clock : current_machine->samplerate;
	info->sample_time = 1.0 / info->sample_rate;

	if (block == nullptr)
		fatalerror("init_nodes() - Couldn't find an output node");

	// count the descriptors up to the end marker; every one, the marker included, must
	// carry a number the node index can hold
	int count = 0;
	for (;; count++)
	{
		const discrete_node_descriptor *desc = &block[count];
		if (uint32_t(desc->node) - uint32_t(NODE_START) > uint32_t(DISCRETE_MAX_NODES))
			fatalerror("discrete_start() - Invalid node number on node %02d descriptor", count);
		if (desc->module == DSS_NULL)
			break;
		if (count == DISCRETE_MAX_NODES)
			fatalerror("discrete_start() - Upper limit of %d nodes exceeded, have you terminated the interface block?", DISCRETE_MAX_NODES);
		if (uint32_t(desc->module) > uint32_t(DISCRETE_MAX_MODULE_TYPE))
			fatalerror("discrete_start() - Invalid function type on NODE_%02d", NODE_INDEX(desc->node));
		if (uint32_t(desc->active_inputs) > uint32_t(DISCRETE_MAX_INPUTS))
			fatalerror("discrete_start() - Invalid input count %d on NODE_%02d", desc->active_inputs, NODE_INDEX(desc->node));
	}
	info->node_count = count + 1;

	info->node_list = static_cast<discrete_node *>(restrack_malloc(sizeof(discrete_node) * size_t(info->node_count), SOURCE_FILE, __LINE__));
	memset(info->node_list, 0, sizeof(discrete_node) * size_t(info->node_count));
	info->running_order = static_cast<discrete_node **>(restrack_malloc(sizeof(discrete_node *) * size_t(info->node_count), SOURCE_FILE, __LINE__));
	memset(info->running_order, 0, sizeof(discrete_node *) * size_t(info->node_count));

	discrete_current = info;
	init_nodes(info, block);
	link_nodes(info);
	discrete_current = nullptr;

	info->discrete_stream = stream_create(info->discrete_input_streams, info->discrete_outputs, info->sample_rate, info, discrete_stream_render);
	open_logs(info);
	register_state(info);

	reset_nodes(info);
	return info;
}

static void discrete_stop(void *token)
{
	discrete_network *info = static_cast<discrete_network *>(token);
	for (int i = 0; i < info->num_csvlogs; i++)
		if (info->disc_csv_file[i] != nullptr)
		{
			fclose(info->disc_csv_file[i]);
			info->disc_csv_file[i] = nullptr;
		}
	for (int i = 0; i < info->num_wavelogs; i++)
		if (info->disc_wav_file[i] != nullptr)
		{
			wav_close(info->disc_wav_file[i]);
			info->disc_wav_file[i] = nullptr;
		}
}

static void discrete_reset(void *token)
{
	reset_nodes(static_cast<discrete_network *>(token));
}

static void discrete_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void discrete_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(discrete_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(discrete_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(discrete_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(discrete_reset); break;
		case SNDINFO_STR_NAME:          info->s = "Discrete"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Analog"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_DISCRETE, discrete_get_info);
