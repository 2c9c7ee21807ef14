# Sample: a Terraform configuration.
terraform {
  required_version = ">= 1.5"
}

variable "region" {
  type    = string
  default = "eu-west-1" // trailing comment
}

resource "aws_instance" "web" {
  count         = 2
  instance_type = "t3.micro"
  tags = {
    Name = "web-${count.index} # not a comment"
    Role = "${lookup(var.roles, "web")}-x $${literal}"
  }
  user_data = <<-EOF
    #!/bin/bash
    echo "Hello, it's ${var.region}"
  EOF
}

/* A block comment with "quotes" */
output "ids" {
  value = aws_instance.web[*].id
}
