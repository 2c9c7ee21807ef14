# Sample: a player that walks, jumps and collects coins.
## A doc comment: "quotes" and 'apostrophes' are comment text.
@tool
class_name Player
extends CharacterBody2D

signal coin_collected(total: int)
signal died

enum State { IDLE, RUN, JUMP, FALL }

const SPEED := 220.0
const JUMP_VELOCITY = -400.0
const MASK = 0xFF_00
const FLAGS = 0b1010
const BIG = 1_000_000
const EPSILON = 1e-4

@export var max_health: int = 3
@export_range(0, 10, 0.5) var friction := 0.8
@onready var sprite: AnimatedSprite2D = $AnimatedSprite2D
@onready var label := $"HUD/Score Label" as Label
@onready var timer: Timer = %CoyoteTimer

var state: State = State.IDLE
var coins := 0
var inventory: Array[String] = []
var stats := { "jumps": 0, 'falls': 0 }

# Strings: escapes, raw strings, names and paths.
var greeting := "Hello, \"player\"!\n"
var pattern := r"\d+\.\d*"
var action_name := &"ui_accept"
var path := ^"../World/Spawn"
var poem := """A triple-quoted string
may hold "quotes" and it's fine."""

func _ready() -> void:
	print("Ready: %s with %d coins" % [name, coins])
	timer.timeout.connect(_on_coyote_timeout)

func _physics_process(delta: float) -> void:
	if not is_on_floor():
		velocity.y += get_gravity().y * delta
		state = State.FALL if velocity.y > 0 else State.JUMP
	elif Input.is_action_just_pressed(action_name):
		velocity.y = JUMP_VELOCITY
		stats["jumps"] += 1

	var direction := Input.get_axis("ui_left", "ui_right")
	if direction:
		velocity.x = direction * SPEED
		sprite.flip_h = direction < 0
	else:
		velocity.x = move_toward(velocity.x, 0, SPEED * friction)
	move_and_slide()

func collect(value: int = 1) -> void:
	coins += value
	coin_collected.emit(coins)
	label.text = str(coins)

func take_damage(amount: int) -> bool:
	match amount:
		0:
			return false
		1, 2:
			max_health -= amount
		_:
			max_health = 0
	if max_health <= 0:
		died.emit()
		await get_tree().create_timer(0.5).timeout
		queue_free()
	return true

# Keywords inside longer names stay plain.
var iffy := true
var format_string := "x # not a comment"
var return_value: Variant = null

func _on_coyote_timeout() -> void:
	pass

static func lerp_colour(a: Color, b: Color, t: float) -> Color:
	return a.lerp(b, clampf(t, 0.0, 1.0))
