// Sample: a UVM-style transaction, a constrained sequence and an interface.
/* A block comment with "quotes" and // slashes inside,
   over two lines. */
`ifndef CORNER_PKT_SVH
`define CORNER_PKT_SVH
`define MAX_LEN 64
`define CHECK(cond, msg) \
    if (!(cond)) $error(msg);

typedef enum logic [1:0] { READ, WRITE, IDLE = 2'b11 } op_e;

typedef struct packed {
    logic [7:0]  addr;
    logic [31:0] data;
} beat_t;

interface bus_if (input logic clk);
    logic        valid, ready;
    beat_t       beat;
    modport master (output valid, beat, input ready);
    modport slave  (input valid, beat, output ready);
    clocking cb @(posedge clk);
        default input #1step output #2ns;
        input ready;
        output valid;
    endclocking
endinterface : bus_if

class packet;
    rand op_e          op;
    rand bit [7:0]     addr;
    rand byte unsigned payload[];
    int                id;
    static int         count = 0;
    string             name = "pkt \"A\"\n";

    constraint c_len  { payload.size() inside {[1:`MAX_LEN]}; }
    constraint c_addr { addr dist { 8'h00 := 1, [8'h01:8'hFE] :/ 8, 8'hFF := 1 }; }
    constraint c_op   { soft op != IDLE; solve op before addr; }

    function new(string name = "packet");
        this.name = name;
        id = count++;
    endfunction

    virtual function string convert2string();
        return $sformatf("%s #%0d op=%s addr=%0h", name, id, op.name(), addr);
    endfunction
endclass : packet

module tb;
    logic clk = 1'b0;
    logic [15:0] word = '0;
    logic [15:0] mask = 'hFF_00;
    bus_if bus (.clk(clk));
    always #5ns clk = ~clk;

    (* keep = "true" *) logic [3:0] state;

    property p_handshake;
        @(posedge clk) bus.valid |-> ##[1:3] bus.ready;
    endproperty
    assert property (p_handshake) else $error("no ready");

    initial begin
        packet p = new("first");
        repeat (4) begin
            if (!p.randomize() with { op == WRITE; }) $fatal(1, "randomize failed");
            $display("%s", p.convert2string());
        end
        word = {8'd255, 8'sh7F};
        state = '{default: 1'b1};
        fork
            #10 $display("a");
            #20 $display("b");
        join_any
        `CHECK(word != '1, "word all ones")
        $finish;
    end

    // Names that hold keywords stay plain.
    logic modules_ready, interface_up, endless;
endmodule
`endif
