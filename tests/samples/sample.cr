# A small job queue with workers on fibers, JSON export and a report.
require "json"
require "log"

@[Link("m")]
lib LibM
  fun cbrt(x : Float64) : Float64
end

module Jobs
  VERSION = "1.2.0"
  Log     = ::Log.for("jobs")

  enum Priority
    Low
    Normal = 5
    High
  end

  struct Job
    include JSON::Serializable

    @[JSON::Field(key: "job_id")]
    getter id : Int64
    getter name : String
    property priority : Priority = Priority::Normal
    @attempts = 0_u8

    def initialize(@id, @name, @priority = Priority::Normal)
    end

    def retry? : Bool
      @attempts < 3
    end

    def bump! : self
      @attempts += 1
      self
    end
  end

  class Queue
    @@created = 0
    @channel = Channel(Job).new(capacity: 64)

    def initialize(@workers : Int32 = 4)
      @@created += 1
    end

    # classify_count and endless are plain names; "# inside a string" is no comment.
    def push(job : Job) : Nil
      classify_count = job.name.size
      endless = "# inside a string"
      Log.info { "queued #{job.name} (#{classify_count}) #{endless}" }
      @channel.send(job)
    end

    def run(&block : Job -> Bool)
      @workers.times do |n|
        spawn name: "worker-#{n}" do
          while job = @channel.receive?
            ok = yield job rescue false
            push(job.bump!) if !ok && job.retry?
          end
        end
      end
    end
  end
end

def report(jobs : Array(Jobs::Job)) : String
  total = jobs.sum(&.id)
  ratio = total / 1.5e3
  mask = 0xFF_u8 & 0b1010_u8
  big = 1_000_000_i64 * 0o17
  words = %w[alpha beta gamma]
  pattern = jobs.map(&.name).select(/^job-\d+"?$/)
  letter = 'q'
  newline = '\n'
  <<-EOS
    Report for #{jobs.size} jobs: "total" #{total}
    ratio=#{ratio.round(2)} mask=#{mask} big=#{big}
    words=#{words.join(',')} matched=#{pattern.size} #{letter}#{newline}
    EOS
end

jobs = (1..3).map { |i| Jobs::Job.new(i.to_i64, "job-#{i}", :high == :high ? Jobs::Priority::High : Jobs::Priority::Low) }
puts report(jobs)
puts jobs.to_json
puts LibM.cbrt(27.0)
puts $~.inspect if "x" =~ /x/
puts __FILE__
