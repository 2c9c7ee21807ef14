# Sample: a tiny task queue with retries.
# A hash starts a comment; "quotes" and 'apostrophes' here are text.

###
A block comment: 'quotes', "doubles" and # hashes are all comment
text until the closing three hashes.
###

#### Four or more hashes make a line comment, not a block.

{ EventEmitter } = require 'events'
fs = require "fs"

MAX_RETRIES = 3
MASK = 0xFF_00
FLAGS = 0b1010
BIG = 9007199254740993n
RATIO = 1.5e-3

class TaskQueue extends EventEmitter
  constructor: (@name, @concurrency = 2) ->
    super()
    @tasks = []
    @running = 0

  push: (task) =>
    @tasks.push task
    @emit 'queued', task
    @next()
    this

  next: ->
    return if @running >= @concurrency or @tasks.length is 0
    task = @tasks.shift()
    @running++
    @run task, 0

  run: (task, attempt) ->
    try
      result = await task.fn()
      @emit 'done', task, result
    catch err
      if attempt < MAX_RETRIES
        console.log "Retrying #{task.name} (#{attempt + 1} of #{MAX_RETRIES})"
        @run task, attempt + 1
      else
        @emit 'failed', task, err
    finally
      @running--
      @next()

# Strings: interpolation only in double quotes, escapes everywhere.
greeting = "Hello, #{name}!\n"
literal = 'No #{interpolation} in single quotes, it\'s plain'
poem = """
  A block string may hold "quotes"
  and #{greeting.trim()} too.
  """
raw = '''
  Single-quoted block: #{not interpolated}
  '''
path = "C:\\tools\\queue"

# Regular expressions and heregexes.
isEmail = /^[^@\s]+@[^@\s]+$/i
ratio = total / count / 2
NUMBER = ///
  ^ -? \d+     # integer part
  (?: \. \d+ )? # fraction
  $
///

embedded = `function legacy() { return "js"; }`

queue = new TaskQueue 'downloads'
for url, i in ['a.txt', 'b.txt'] when url isnt ''
  queue.push name: url, fn: -> fs.promises.readFile url, 'utf8'

squares = (x * x for x in [1..10] by 2)
unless queue.running then console.log 'idle' else console.log "busy"

# Keywords inside longer names stay plain.
iffy = yes
classification = off
returnValue = null
switch queue.name
  when 'downloads' then console.log 'ok'
  else console.log 'other'
