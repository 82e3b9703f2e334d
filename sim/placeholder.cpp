// Defines one global integer, zero at start, and nothing else.
int armilo_sim_placeholder;
