# Sample: a GNU Makefile with variables, functions and rules.
CC ?= gcc
CFLAGS := -O2 -Wall
SOURCES := $(wildcard src/*.c)
OBJECTS = $(patsubst %.c,%.o,$(SOURCES))

.PHONY: all clean

all: app

app: $(OBJECTS)
	$(CC) $(CFLAGS) -o $@ $^  # link "them"

%.o: %.c
	$(CC) $(CFLAGS) -c $< -o $@

ifeq ($(OS),Windows_NT)
EXE := .exe
endif

clean:
	rm -f $(OBJECTS) app 'it''s'
