// The magic-sets transformation for ground queries.
#pragma once

void magicSets();
