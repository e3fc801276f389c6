#pragma once
// The commands of the statistics windows, for the right-click menu and the hot keys.
void Open_Key_Heatmap();
void Open_Weak_Key_Practice();
void Open_Progress();
