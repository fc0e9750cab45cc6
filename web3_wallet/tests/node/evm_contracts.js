// Compiles the three token contracts the EVM tests and the demo deploy: run
// alone it prints their creation code as one JSON object
// {"erc20": "0x...", "erc721": ..., "erc1155": ...}; required, it exports the compiler.
const solc = require('solc');

const source = `
// SPDX-License-Identifier: MIT
pragma solidity ^0.8.20;

contract DemoToken {
  mapping(address => uint256) public balanceOf;
  constructor(uint256 supply) { balanceOf[msg.sender] = supply; }
  function decimals() external pure returns (uint8) { return 18; }
  function transfer(address to, uint256 amount) external returns (bool) {
    require(balanceOf[msg.sender] >= amount, "balance");
    balanceOf[msg.sender] -= amount;
    balanceOf[to] += amount;
    return true;
  }
}

contract DemoCollectible {
  mapping(uint256 => address) public ownerOf;
  constructor() { ownerOf[1] = msg.sender; ownerOf[2] = msg.sender; }
  function safeTransferFrom(address from, address to, uint256 id) external {
    require(ownerOf[id] == from && msg.sender == from, "owner");
    require(to.code.length == 0, "receiver");
    ownerOf[id] = to;
  }
}

contract DemoMultiToken {
  mapping(uint256 => mapping(address => uint256)) private balances;
  constructor() { balances[1][msg.sender] = 10; }
  function balanceOf(address account, uint256 id) external view returns (uint256) { return balances[id][account]; }
  function safeTransferFrom(address from, address to, uint256 id, uint256 amount, bytes calldata) external {
    require(msg.sender == from && balances[id][from] >= amount, "balance");
    require(to.code.length == 0, "receiver");
    balances[id][from] -= amount;
    balances[id][to] += amount;
  }
}
`;

function compile() {
const input = {
  language: 'Solidity',
  sources: { 'Demo.sol': { content: source } },
  settings: { evmVersion: 'paris', outputSelection: { '*': { '*': ['evm.bytecode.object'] } } },
};
const output = JSON.parse(solc.compile(JSON.stringify(input)));
const errors = (output.errors || []).filter((e) => e.severity === 'error');
if (errors.length) {
  console.error(errors.map((e) => e.formattedMessage).join('\n'));
  process.exit(1);
}
const code = (name) => '0x' + output.contracts['Demo.sol'][name].evm.bytecode.object;
return { erc20: code('DemoToken'), erc721: code('DemoCollectible'), erc1155: code('DemoMultiToken') };
}

module.exports = compile;
if (require.main === module) console.log(JSON.stringify(compile()));
