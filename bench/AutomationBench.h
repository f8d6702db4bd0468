#pragma once

/** Registers the cases in which a host automates every parameter in every block, with the editor closed and open. */
void registerAutomationBenchmarks();
