// The demo's EVM chain: ganache (chain id 1) on 127.0.0.1:<port> with the
// "abandon x11 about" address funded with ETH, holding the demo ERC-20 and
// one ERC-721 token, some of each already sent away. Prints "token <address>",
// "collectible <address>", then "listening <port>".
const ganache = require('ganache');
const compile = require('./evm_contracts.js');

const port = Number(process.argv[2]);
const key = '0x1ab42cc412b618bdea3a599e3c9bae199ebf030895b039e9db1e30dafb12b727';
const holder = '0x9858EfFD232B4033E47d90003D41EC34EcaEda94';
const word = (hex) => hex.toLowerCase().replace(/^0x/, '').padStart(64, '0');

const server = ganache.server({
  chain: { chainId: 1 },
  wallet: { accounts: [{ secretKey: key, balance: '0x' + (25n * 10n ** 17n).toString(16) }] },
  logging: { quiet: true },
});
server.listen(port, '127.0.0.1', async (err) => {
  if (err) {
    console.error(err.message);
    process.exit(1);
  }
  const request = (method, params) => server.provider.request({ method, params });
  const send = async (tx) => {
    const hash = await request('eth_sendTransaction', [{ from: holder, gas: '0x2dc6c0', ...tx }]);
    return request('eth_getTransactionReceipt', [hash]);
  };
  const code = compile();
  const token = (await send({ data: code.erc20 + word((1000n * 10n ** 18n).toString(16)) })).contractAddress;
  const collectible = (await send({ data: code.erc721 })).contractAddress;
  // The contract mints two; one stays with the demo wallet.
  await send({ to: collectible, data: '0x42842e0e' + word(holder) + word('0xdead') + word('2') });
  // A history at first look: some ether and some of the token sent.
  await send({ to: '0x000000000000000000000000000000000000dEaD', value: '0x' + (10n ** 16n).toString(16) });
  await send({ to: token, data: '0xa9059cbb' + word('0xdead') + word((5n * 10n ** 18n).toString(16)) });
  console.log(`token ${token}`);
  console.log(`collectible ${collectible}`);
  console.log(`listening ${port}`);
});

// Ends with the process that started it, even when that one could not say so.
const parent = process.ppid;
setInterval(() => { if (process.ppid !== parent) process.exit(0); }, 1000).unref();
