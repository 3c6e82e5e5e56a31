// A static web space on 127.0.0.1 with one page in it, as a school would
// serve the page: every request it is asked is recorded, so that a test can
// tell that the page asks for nothing but itself.
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';

export async function servePage(path) {
  const body = readFileSync(path);
  const requests = [];
  const server = createServer((request, response) => {
    requests.push(`${request.method} ${request.url}`);
    if (request.url === '/velmora.html') {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Content-Length': body.length });
      response.end(body);
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/velmora.html`,
    requests,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
