#include "sim/contract_table.h"
