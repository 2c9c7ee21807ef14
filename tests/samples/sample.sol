// SPDX-License-Identifier: MIT
pragma solidity ^0.8.24;

import {IERC20} from "./interfaces/IERC20.sol";
import "@openzeppelin/contracts/access/Ownable.sol";

/// @title A time-locked vault for one ERC-20 token.
/// @notice Deposits unlock after `lockTime`; the owner can sweep "dust".
contract TimeLockVault is Ownable {
    error StillLocked(uint256 unlockAt);
    error NothingToWithdraw();

    event Deposited(address indexed from, uint256 amount, uint64 unlockAt);
    event Withdrawn(address indexed to, uint256 amount);

    struct Deposit {
        uint128 amount;
        uint64 unlockAt;
        bool withdrawn;
    }

    IERC20 public immutable token;
    uint256 public constant MIN_DEPOSIT = 1e15;
    uint256 public constant MAX_LOCK = 365 days;
    uint256 private constant FEE_BPS = 2_500;
    bytes32 private constant DOMAIN = keccak256("TimeLockVault.v1");
    bytes4 internal constant MAGIC = 0x1626ba7e;

    mapping(address => Deposit[]) private deposits;
    uint256 public totalLocked;

    /* A block comment with 'quotes' and a "string" inside
       does not end early. */
    constructor(IERC20 token_, address owner_) Ownable(owner_) {
        token = token_;
    }

    modifier positive(uint256 amount) {
        require(amount >= MIN_DEPOSIT, "deposit too small: see MIN_DEPOSIT");
        _;
    }

    function deposit(uint256 amount, uint64 lockTime) external positive(amount) returns (uint256 id) {
        if (lockTime > MAX_LOCK) revert("lock \"too long\"");
        uint64 unlockAt = uint64(block.timestamp) + lockTime;
        deposits[msg.sender].push(Deposit(uint128(amount), unlockAt, false));
        totalLocked += amount;
        token.transferFrom(msg.sender, address(this), amount);
        emit Deposited(msg.sender, amount, unlockAt);
        return deposits[msg.sender].length - 1;
    }

    function withdraw(uint256 id) external {
        Deposit storage d = deposits[msg.sender][id];
        if (d.withdrawn || d.amount == 0) revert NothingToWithdraw();
        if (block.timestamp < d.unlockAt) revert StillLocked(d.unlockAt);
        d.withdrawn = true;
        uint256 fee = (uint256(d.amount) * FEE_BPS) / 10_000;
        unchecked {
            totalLocked -= d.amount;
        }
        token.transfer(msg.sender, d.amount - fee);
        emit Withdrawn(msg.sender, d.amount - fee);
    }

    // returnsValue and mappingCount keep their keyword prefixes plain.
    function returnsValue(uint8 mappingCount) public pure returns (bytes memory) {
        return abi.encodePacked(hex"deadbeef", unicode"Grüße", mappingCount, 'single \'quoted\'');
    }

    function codeSizeOf(address account) public view returns (uint256 size) {
        assembly {
            size := extcodesize(account)
            let ptr := mload(0x40)
            mstore(ptr, size)
        }
    }

    receive() external payable {
        revert("send tokens, not ether");
    }
}
