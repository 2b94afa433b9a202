// The count of "Input Error" boxes the program has shown (foundation/guialg.h
// shows them): a store that shows one has refused what the user typed.
#pragma once

// How many "Input Error" boxes have been shown so far, on any thread.
unsigned InputErrorCount();
