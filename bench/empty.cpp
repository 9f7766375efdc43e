// An empty C++ program: what a run of tragwerk is measured against (time and peak memory).
int main() {}
