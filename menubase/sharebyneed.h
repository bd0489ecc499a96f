#ifndef MENUBASE_SHAREBYNEED_H
#define MENUBASE_SHAREBYNEED_H

#include <vector>

// The widths of buttons that share `room` pixels in a row, from what each
// button's text needs. Equal shares (the first takes the remainder) while
// every need fits a share; when one does not but all fit together, each
// button gets its need and an equal part of what is left (again the first
// the remainder). Empty when the needs do not fit the row together.
std::vector<int> shareByNeed(const std::vector<int> &needs, int room);
// True when every need fits an equal share of `room` (and there is a need).
bool everyNeedFitsAShare(const std::vector<int> &needs, int room);
// `room` split into n equal parts, the remainder added to the first; empty
// for no parts.
std::vector<int> equalParts(int room, int n);

#endif
