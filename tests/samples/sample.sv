// Sample: a SystemVerilog counter.
`timescale 1ns / 1ps
`define WIDTH 8

module counter #(parameter int N = `WIDTH) (
    input  logic         clk,
    input  logic         rst_n,
    output logic [N-1:0] count
);
    /* A block comment with "quotes" */
    always_ff @(posedge clk or negedge rst_n) begin
        if (!rst_n)
            count <= 8'h00;
        else
            count <= count + 1'b1;
    end

    initial $display("width=%0d \"ok\"", N, 4'b10_10, 'hFF);
    wire modules_ready = 1'b0; // keyword prefix: modules_ready
endmodule
